#pragma once
#include <cstdint>
#include <string>

#include "shell/Panel.h"

namespace td {

class Button;
class Text;

// The offer of offline earnings: take it, or take it doubled. Either way it is taken once.
class OutOnlinePanel : public Panel {
public:
    OutOnlinePanel(GameContext& ctx, Node& parent);

    // Offers `amount` spiritual energy for `secondsAway` seconds away and shows the screen.
    void Offer(int amount, std::int64_t secondsAway);
    // Takes twice the offer and closes.
    void DoubleBtn();
    // Takes the offer and closes.
    void QuitBtn();

    // The line under the amount: how long the player was away and, past the cap, that only 30 minutes are paid.
    static std::string AwayLine(std::int64_t secondsAway);
    // A span of time in the largest two units that matter: "30秒", "5分钟", "8小时3分钟", "3天".
    static std::string AwayTime(std::int64_t seconds);

    Text* numTxt = nullptr;
    Text* awayTxt = nullptr;
    int num = 0;
    std::int64_t secondsAway = 0;  // the time away the offer pays for
    Button* quitBtn = nullptr;
    Button* doubleBtn = nullptr;
};

}  // namespace td
