/*
 * Lays out the tribulation pop-up once, in its constructor: a framed title, a backed scrolling
 * list and a close button that hides the panel. It writes no rows itself; TxtPos is exposed as the
 * place where they go.
 */
#include "sim/TianJiePanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {
TianJiePanel::TianJiePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "TianJiePanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {620, 820});
    ui::Picture(frame, "Bolt", {-150, -352}, {52, 64}, Picture{Shape::Zigzag, palette::kGoldPale, palette::kCrimson, ""});
    ui::Picture(frame, "Bolt2", {150, -352}, {52, 64}, Picture{Shape::Zigzag, palette::kGoldPale, palette::kCrimson, ""});
    ui::Label(frame, "Title", {0, -352}, {240, 64}, "天劫降世", 40, palette::kGoldPale);
    ui::Label(frame, "Subtitle", {0, -296}, {560, 36}, "天道降下劫雷，众生或破境，或殒命", 24, palette::kTextDim);

    // The list leaves the close button the same margin from the frame's edge as every other pop-up.
    Node& listBack = ui::Box(frame, "ListBg", {0, 14}, {564, 548});
    listBack.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    // Shares the position of ListBg but is 8 units smaller both ways, so the backing stays visible
    // around the rows.
    Node& list = ui::Box(frame, "TxtPos", {0, 14}, {556, 540});
    TxtPos = &ScrollList::Make(list, 10);

    quitBtn = &ui::BottomClose(frame, "quitBtn", "关闭", [this] { Hide(); }, {240, 72}, 30);
}

}  // namespace td
