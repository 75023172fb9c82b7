#pragma once
#include <memory>

#include "sim/EventCard.h"

namespace td {

// A prayer card: bestowing grants the race three gifts at once and opens the gift results.
class EventType2 : public EventCard {
public:
    static const Kind kKind;

    explicit EventType2(std::shared_ptr<ShengLing> sl) : EventCard(kKind, std::move(sl)) {}
    static EventType2& Create(Node& parent, std::shared_ptr<ShengLing> sl);

    // Bestow: pays 20 origin, grants the three gifts and shows them.
    void EnCiBtn();
    // The race's numbers change with its gifts, so this card refreshes its texts every frame.
    void Tick() override;
    bool Used() const override { return isEnCi; }

    bool isEnCi = false;

protected:
    void OnButton() override { EnCiBtn(); }
};

}  // namespace td
