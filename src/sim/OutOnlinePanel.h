#pragma once
#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// The offer of offline earnings: take it, or take it doubled. Either way it is taken once.
class OutOnlinePanel : public Panel {
public:
    OutOnlinePanel(GameContext& ctx, Node& parent);

    // Offers `amount` spiritual energy and shows the screen.
    void Offer(int amount);
    // Takes twice the offer and closes.
    void DoubleBtn();
    // Takes the offer and closes.
    void QuitBtn();

    Text* numTxt = nullptr;
    int num = 0;
    Button* quitBtn = nullptr;
    Button* doubleBtn = nullptr;
};

}  // namespace td
