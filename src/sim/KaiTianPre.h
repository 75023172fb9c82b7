#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Component.h"
#include "sim/EventWidgets.h"

namespace td {

class Image;
class Node;
class Text;
class Toggle;
struct ShengLing;

// A race card of the tournament: picture, coloured name and combat power, and the blessing toggle (tapping the
// card blesses its race for the next stage). A card on screen shows one of the tournament's cards, another one
// as the grid scrolls.
class KaiTianPre : public Component {
public:
    static KaiTianPre& Build(Node& parent, const std::string& name);
    // Shows card `card` of the tournament: its race and its blessing toggle (kept by the tournament).
    void Show(std::size_t card, std::shared_ptr<ShengLing> race, Toggle* toggle);

    // The toggle was switched: a blessing switched on takes the blessing from every other card.
    void JudgeIsShengYou(bool isOn);
    // The live picture, name and power, and the blessing mark.
    void Refresh();

    std::size_t index = 0;  // the card shown, by its place among the cards
    std::shared_ptr<ShengLing> shengling;
    Toggle* isToggle = nullptr;
    Image* roleImg = nullptr;
    Text* nameTxt = nullptr;
    Text* sumZhanLiTxt = nullptr;
    Node* blessMark = nullptr;
    std::function<void(KaiTianPre&)> onBlessed;

private:
    events::RaceFaceSeen seen_;
};

}  // namespace td
