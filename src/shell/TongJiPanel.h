#pragma once
#include <array>
#include <string>

#include "shell/Panel.h"
#include "state/TongJi.h"

namespace td {

class Button;
class Text;

// The player's history (统计), opened from the settings: one row a count of the history record, a caption on
// the left and the value on the right, kept current while the screen is open (time played runs on).
class TongJiPanel : public Panel {
public:
    TongJiPanel(GameContext& ctx, Node& parent);
    void OnShown() override;
    void Tick(float dt) override;

    // The value texts of a history, in row order.
    static constexpr std::size_t kRows = 10;
    static std::array<std::string, kRows> Values(const TongJi& t);
    // Time played as the screen shows it: seconds under a minute, minutes and seconds under an hour, then hours
    // and minutes.
    static std::string PlayTime(std::int64_t seconds);

    std::array<Text*, kRows> nameTxt{};
    std::array<Text*, kRows> numTxt{};
    Button* closeBtn = nullptr;
    Button* quitBtn = nullptr;

private:
    void Refresh();
    std::int64_t shownSeconds_ = -1;
};

}  // namespace td
