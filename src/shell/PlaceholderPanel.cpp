/*
 * Builds a fixed pop-up from a screen name and a title, then lets its owner append text lines
 * below the note. The constructor lays out the frame and remembers it in frame_, which AddLine
 * uses as the parent for later labels. Closing runs through OnHide, which hides the screen before
 * telling the owner.
 */
#include "shell/PlaceholderPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

}  // namespace

PlaceholderPanel::PlaceholderPanel(GameContext& ctx, Node& parent, const std::string& screenName,
                                   const std::string& title) :
    Panel(ctx, parent, screenName) {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, -40}, {600, 520});
    frame_ = &frame;

    // A title plaque with a small emblem either side.
    Node& plaque = ui::Box(frame, "TitleBg", {0, -190}, {340, 64});
    plaque.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a2a12), palette::kGold, ""});
    titleTxt = &ui::Label(plaque, "titleTxt", {0, 0}, {320, 64}, title, 34, palette::kGoldPale);
    ui::Picture(frame, "Ornament", {-206, -190}, {34, 34}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    ui::Picture(frame, "Ornament", {206, -190}, {34, 34}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});

    ui::Picture(frame, "Seal", {0, -54}, {150, 150}, Picture{Shape::Spiral, Color::Rgb(0x3a4fa8), palette::kGold, ""});
    ui::Label(frame, "comingTxt", {0, 60}, {520, 44}, "天道尚在推演，此处将于后续版本开放", 26, palette::kText);

    closeBtn = &ui::BottomClose(frame, "closeBtn", "关闭", [this] { OnHide(); }, {220, 70}, 37);
    // Replaces the header's initial 70 before AddLine can run, so the first added line clears the
    // note centred at 60.
    nextLineY_ = 112;
}

Text& PlaceholderPanel::AddLine(const std::string& name, const std::string& text) {
    Text& line = ui::Label(*frame_, name, {0, nextLineY_}, {520, 40}, text, 24, palette::kTextDim);
    // Each call moves the cursor down, so three lines land at 112, 150 and 188.
    nextLineY_ += 38;
    return line;
}

void PlaceholderPanel::OnHide() {
    Hide();
    // The callback is optional, and it runs after Hide, so it finds this screen already closed.
    if (onClosed) onClosed();
}

}  // namespace td
