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
// card blesses its race for the next stage).
class KaiTianPre : public Component {
public:
    static KaiTianPre& Build(Node& parent, const std::string& name, std::shared_ptr<ShengLing> race);

    // The toggle was switched: a blessing switched on takes the blessing from every other card.
    void JudgeIsShengYou(bool isOn);
    // The live picture, name and power, and the blessing mark.
    void Refresh();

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
