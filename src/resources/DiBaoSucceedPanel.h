#pragma once
#include "shell/Panel.h"

namespace td {

class Button;
class Image;
class Text;
struct ZhiBao;

// The creation pop-up: the new treasure, or the origin a duplicate returned.
class DiBaoSucceedPanel : public Panel {
public:
    DiBaoSucceedPanel(GameContext& ctx, Node& parent);
    void GetInfo(const ZhiBao& zhibao, bool isHave);
    void QuitBtn() { Hide(); }

    Text* typeTxt = nullptr;
    Text* typeNameTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* effectTxt = nullptr;
    Image* roleImg = nullptr;
    Node* returnBenyuanImg = nullptr;
    Text* returnBenyuanTxt = nullptr;
    Button* quitBtn = nullptr;
};

}  // namespace td
