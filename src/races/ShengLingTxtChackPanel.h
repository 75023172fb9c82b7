#pragma once
#include <memory>

#include "engine/Component.h"

namespace td {

class Node;
class Text;
struct ShengLing;

// The kind of an inspection list entry.
enum class shenglingCheckType { 强者 = 0, 奇物 = 1, 秘法 = 2, 血脉 = 3 };

// The detail pop-up of an inspection list entry: the item, its race and its effect. The next press anywhere
// closes it.
class ShengLingTxtChackPanel : public Component {
public:
    // Builds the hidden pop-up node `infoPanel` over everything else of `parent`.
    static ShengLingTxtChackPanel& Build(Node& parent);

    // Fills the texts for the item at `index` of the race's list of kind `checkType`, and shows the pop-up.
    void Show();
    void TouchScreen();

    Text* nameTxt = nullptr;
    Text* shenglingNameTxt = nullptr;
    Text* effectTxt = nullptr;
    shenglingCheckType checkType = shenglingCheckType::强者;
    std::shared_ptr<ShengLing> shengling;
    int index = 0;
};

}  // namespace td
