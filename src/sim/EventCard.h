#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"

namespace td {

class Button;
class Image;
class Text;
struct ShengLing;

// A race card of a world event: the race's picture, coloured name, combat power and head-count, and one
// button that costs origin. The three kinds of card differ only in the data of `Kind` and in what their
// button does, so they share this one builder.
class EventCard : public Component {
public:
    struct Kind {
        const char* nodeName;     // the card's node, numbered by its place in the container
        const char* buttonName;   // bihuBtn or enCiBtn
        const char* actionLabel;  // the button's label before use
        const char* usedLabel;    // the button's label after use
        std::int64_t cost;        // origin taken by the button
    };

    EventCard(const Kind& kind, std::shared_ptr<ShengLing> sl);

    // Per frame while the events screen is shown: the button against origin and the used flag.
    virtual void Tick();
    // The race texts from the race's current values.
    void RefreshTexts();
    // The button is live (first image, red dot) when origin covers the cost and the card is unused.
    void RefreshButton();
    // Whether the card's button has been used.
    virtual bool Used() const = 0;

    const Kind& kind;
    std::shared_ptr<ShengLing> shengling;
    Button* button = nullptr;
    Image* buttonImg = nullptr;
    Text* buttonTxt = nullptr;
    Node* redImg = nullptr;
    Text* nameTxt = nullptr;
    Text* zhanliTxt = nullptr;
    Text* numTxt = nullptr;
    Text* costTxt = nullptr;

protected:
    // Creates a card of type T at the end of `parent`; T's constructor takes `args`.
    template <class T, class... Args>
    static T& Create(Node& parent, Args&&... args);
    // The widgets, built once the card sits on its node.
    void Build();
    // Extra widgets of one kind of card.
    virtual void OnBuilt() {}
    // Takes the cost from origin when it covers it and shows the used label; returns whether it paid.
    bool Spend();
    // What the button does once the tap is accepted.
    virtual void OnButton() = 0;

private:
    static Node& CardNode(Node& parent, const char* nodeName);
    int shownLive_ = -1;  // the button state last drawn: -1 none yet, 0 dead, 1 live
};

template <class T, class... Args>
T& EventCard::Create(Node& parent, Args&&... args) {
    Node& node = CardNode(parent, T::kKind.nodeName);
    T& card = node.Add<T>(std::forward<Args>(args)...);
    card.Build();
    return card;
}

}  // namespace td
