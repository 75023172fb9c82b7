#pragma once
#include "shell/Panel.h"
#include "state/DongTian.h"

namespace td {

class Button;
class Image;
class Text;

// The pop-up of a newly opened cave heaven.
class KaiPiSucceedPanel : public Panel {
public:
    KaiPiSucceedPanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;
    void QuitBtn() { Hide(); }

    DongTian dongtian;
    Text* nameTxt = nullptr;
    Text* effectTxt = nullptr;
    Image* roleImg = nullptr;
    Button* quitBtn = nullptr;

private:
    DongTian shown_{"", "", -1, 0, 0, "", 0, 0};
};

}  // namespace td
