/*
 * Builds the pop-up that lists the four laws and keeps it current while it runs. Tick has the
 * entries reread their level, price and the purse, so a level-up in one entry also updates what
 * the others can afford, with no signal between them. Closing recomputes combat power before
 * saving, then switches the entries' effects off.
 */
#include "races/FaZhePanel.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Node.h"
#include "races/FaZhePre.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {

FaZhePanel::FaZhePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "FaZhePanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 30}, {660, 960});
    ui::PopupTitle(frame, "天道法则");
    ui::Label(frame, "Hint", {0, -360}, {600, 36}, "以世界意志参悟法则，泽被万族", 26, palette::kTextDim);
    constexpr FaZheType kOrder[4] = {FaZheType::造化法则, FaZheType::力量法则, FaZheType::繁育法则,
                                     FaZheType::因果法则};
    for (int i = 0; i < 4; ++i) {
        // Entries sit at y -236, -40, 156 and 352; one is 176 high, which leaves 20 between them.
        FaZhePre& e = FaZhePre::Build(frame, "FaZhePre_" + std::to_string(i), {0, -236 + 196 * static_cast<float>(i)},
                                      kOrder[i]);
        entries.push_back(&e);
        upFxs.push_back(e.upLvFx);
    }
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
}

void FaZhePanel::Tick(float) {
    for (FaZhePre* e : entries) e->DefendFaZheType();
}

void FaZhePanel::OnHide() {
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    for (Effect* fx : upFxs) fx->GetNode().SetActive(false);
    Hide();
}

}  // namespace td
