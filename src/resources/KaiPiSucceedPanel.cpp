/*
 * Shows a newly opened cave heaven in a frame that the constructor builds with empty labels and
 * the tick fills. The subject is the public `dongtian`, which nothing here assigns: the next Tick
 * that finds it unequal to `shown_` redraws the picture, name and effect. Closing only hides the
 * panel and leaves both values alone.
 */
#include "resources/KaiPiSucceedPanel.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/DongTianLook.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {

KaiPiSucceedPanel::KaiPiSucceedPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "KaiPiSucceedPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {580, 640});
    ui::PopupTitle(frame, "开辟成功");
    ui::Picture(frame, "RoleBg", {0, -110}, {180, 180}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(frame, "roleImg", {0, -110}, {140, 140}, Picture{});
    nameTxt = &ui::Label(frame, "nameTxt", {0, 20}, {500, 50}, "", 38, palette::kGoldPale);
    effectTxt = &ui::Label(frame, "effectTxt", {0, 110}, {500, 100}, "", 26, palette::kJade);
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { QuitBtn(); }, {220, 70}, 26);
}

void KaiPiSucceedPanel::Tick(float) {
    if (dongtian == shown_) return;  // built again only for another cave heaven
    // The copy is what the next tick compares with; without it the widgets would be set again on
    // every tick.
    shown_ = dongtian;
    roleImg->picture = CavePicture(dongtian);
    nameTxt->SetText(dongtian.name);
    const std::string effect = DongTianEffect(dongtian);
    if (!effect.empty()) effectTxt->SetText(effect);
}

}  // namespace td
