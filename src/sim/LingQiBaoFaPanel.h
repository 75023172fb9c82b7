#pragma once
#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// The energy burst: a lump of spiritual energy worth twice the current breeding price, offered each time
// the screen opens.
class LingQiBaoFaPanel : public Panel {
public:
    LingQiBaoFaPanel(GameContext& ctx, Node& parent);
    // Shows the amount on offer.
    void OnShown() override;

    // Takes the lump, closes and saves.
    void XishouBtn();
    // Closes and saves; nothing is paid.
    void CloseBtn();

    // Twice the breeding price, in 32-bit arithmetic.
    static int Amount();

    Button* xishouBtn = nullptr;
    Button* closeBtn = nullptr;
    Text* numTxt = nullptr;
};

}  // namespace td
