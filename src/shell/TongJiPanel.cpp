/*
 * Shows the play history as a fixed table of caption and value rows in a pop-up. The constructor
 * lays the rows out with empty values; each refresh turns the live record into one text a row. A
 * refresh runs when the screen is shown and again whenever the played seconds differ from those
 * last drawn.
 */
#include "shell/TongJiPanel.h"

#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

// The captions of the rows, in the order of Values().
constexpr std::array<const char*, TongJiPanel::kRows> kCaptions{
    "游戏时长", "累计灵气", "培育种族", "孕育次数", "开天之战", "开天魁首", "渡过天劫", "天魔之战", "吞噬星球", "最高战力",
};

// Row centres measured from the frame's centre, y growing downwards: row 0 sits at -330 and row 9
// at -330 + 9 * 66 = 264. Rows are 56 high, so 10 stays free between them.
constexpr float kRowTop = -330, kRowStep = 66;

std::string Times(int n) { return std::to_string(n) + "次"; }

}  // namespace

TongJiPanel::TongJiPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "TongJiPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {600, 920});
    ui::PopupTitle(frame, "统计");
    for (std::size_t i = 0; i < kRows; ++i) {
        const std::string n = std::to_string(i);
        const float y = kRowTop + kRowStep * static_cast<float>(i);
        Node& row = ui::Box(frame, "row_" + n, {0, y}, {520, 56});
        if (i % 2 == 0) row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 150), Color::Rgb(0x0a1230, 0), ""});
        nameTxt[i] = &ui::Label(row, "nameTxt_" + n, {-130, 0}, {240, 50}, kCaptions[i], 28, palette::kTextDim);
        nameTxt[i]->SetAlign(TextAlign::Left);
        numTxt[i] = &ui::Label(row, "numTxt_" + n, {120, 0}, {260, 50}, "", 30, palette::kGoldPale);
        numTxt[i]->SetAlign(TextAlign::Right);
    }
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { Hide(); }, {240, 80});
}

void TongJiPanel::OnShown() { Refresh(); }

void TongJiPanel::Tick(float) {
    // Only time played runs on while the screen is open; the rest changes far more rarely, and with it.
    if (TongJiData::instance && TongJiData::instance->tongji.playSeconds != shownSeconds_) Refresh();
}

// Remembers the seconds it draws, which is what Tick compares with. With no history manager it
// shows an empty record instead of failing.
void TongJiPanel::Refresh() {
    static const TongJi kNone{};
    const TongJi& t = TongJiData::instance ? TongJiData::instance->tongji : kNone;
    shownSeconds_ = t.playSeconds;
    const std::array<std::string, kRows> values = Values(t);
    for (std::size_t i = 0; i < kRows; ++i) numTxt[i]->SetText(values[i]);
}

// The largest unit present picks the form, and smaller remainders are cut: 3725 seconds is 1 h, 2
// min, 5 s and reads "1小时2分".
std::string TongJiPanel::PlayTime(std::int64_t seconds) {
    const std::int64_t h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
    if (h > 0) return std::to_string(h) + "小时" + std::to_string(m) + "分";
    if (m > 0) return std::to_string(m) + "分" + std::to_string(s) + "秒";
    return std::to_string(s) + "秒";
}

// The order must match kCaptions, since the two are paired by index alone; a new row needs an
// entry in both and a larger kRows.
std::array<std::string, TongJiPanel::kRows> TongJiPanel::Values(const TongJi& t) {
    return {
        PlayTime(t.playSeconds),
        UIManagers::FormatWan(t.lingQiSum, false),
        std::to_string(t.zhongZuNum) + "个",
        Times(t.yunYuNum),
        Times(t.kaiTianNum),
        t.kaiTianWinner.empty() ? std::string("暂无") : t.kaiTianWinner,
        Times(t.tianJieNum),
        "胜" + std::to_string(t.tianMoWin) + " 负" + std::to_string(t.tianMoLose),
        std::to_string(t.tunShiNum) + "颗",
        UIManagers::FormatWan(t.maxZhanLi, false),
    };
}

}  // namespace td
