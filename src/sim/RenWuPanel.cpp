/*
 * Builds the pop-up that states the required combat power and keeps its sentence in step with the
 * login record. OnShown rewrites the text at once, while Tick compares the record with the copy in
 * shownRequest_ and rewrites only when they differ.
 */
#include "sim/RenWuPanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"

namespace td {

RenWuPanel::RenWuPanel(GameContext& ctx, Node& parent) :
    Panel(ctx, parent, "RenWuPanel") {
    Node& frame = ui::PopupFrame(Root(), "frame", {0, 0}, {600, 420}, Color::Rgb(0x131c44), palette::kCrimson);
    ui::Picture(frame, "tianmoIcon", {0, -130}, {96, 96}, Picture{Shape::Star, palette::kCrimson, palette::kGoldPale, "魔"});
    renwuTxt = &ui::Label(frame, "renwuTxt", {0, -10}, {540, 90}, "", 30, palette::kGoldPale);
    closeBtn = &ui::BottomClose(frame, "closeBtn", "关闭", [this] { Hide(); }, {220, 66});
}

void RenWuPanel::OnShown() {
    RefreshText();
}

void RenWuPanel::Tick(float) {
    if (LoginGGData::instance->logindata.requestZl != shownRequest_) RefreshText();
}

void RenWuPanel::RefreshText() {
    // Without this copy Tick would rebuild the label every frame.
    shownRequest_ = LoginGGData::instance->logindata.requestZl;
    renwuTxt->SetText("生灵总战力需达到" + ExchangeReturnWan(ParseDecimal(shownRequest_), 0, 0, 0));
}

std::string RenWuPanel::ExchangeReturnWan(std::int64_t num, std::int64_t, std::int64_t, std::int64_t) {
    constexpr std::int64_t kWan = 10000;
    constexpr std::int64_t kYi = 100000000;
    constexpr std::int64_t kZhao = 1000000000000;
    constexpr std::int64_t kWanZhao = 10000000000000000;
    auto tenth = [num](std::int64_t unit) {
        // The second division gives one digit more and % 10 keeps just that digit, cut rather than
        // rounded: 123456789 in 亿 gives 1 and 12 % 10 = 2, so 1.2.
        return std::to_string(num / unit) + "." + std::to_string(num / (unit / 10) % 10);
    };
    // The limits rise and each test is strict, so 9999 stays plain and 10000 becomes 1万; a
    // negative number also leaves here as it is.
    if (num < kWan) return std::to_string(num);
    if (num < kYi) return std::to_string(num / kWan) + "万";
    if (num < kZhao) return tenth(kYi) + "亿";
    if (num < kWanZhao) return tenth(kZhao) + "兆";
    return std::to_string(num / kWanZhao) + "万兆";
}

}  // namespace td
