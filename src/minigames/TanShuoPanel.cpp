/*
 * Draws a random race when the pop-up is shown and either hands it to the wondrous-object pop-up
 * or closes with nothing given. OnShown picks the race, Tick keeps the text and the guide button
 * in step with it, and ZhiYinBtn passes its roster index to showQiwu. The ways out end in Hide,
 * and OnHidden then decides from handingOver_ whether to open the gate (UIManagers' b).
 */
#include "minigames/TanShuoPanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "minigames/OwnArea.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"

namespace td {

TanShuoPanel::TanShuoPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "TanShuoPanel") {
    Node& frame = ui::PopupFrame(Root(), "targetTr", {0, 0}, {600, 700});
    targetTr = &frame;
    ui::PopupTitle(frame, "虚空漩涡");
    Node& vortex = ui::Box(frame, "Vortex", {0, -100}, {280, 280});
    vortex.Add<Image>(Picture{Shape::Spiral, Color::Rgb(0x7a5cff), Color::Rgb(0xd8c8ff), ""});
    infoTxt = &ui::Label(frame, "infoTxt", {0, 110}, {520, 110}, "", 32, palette::kText);
    zhiyinBtn = &ui::TextButton(frame, "zhiyinBtn", {0, 230}, {260, 88}, "指引", 36);
    KeepPress(zhiyinBtn->GetNode());
    ui::Label(frame, "Hint", {0, 310}, {520, 36}, "点击空白处离开", 22, palette::kTextDim);
    // The corner close (and the back key) leaves the vortex, as a tap on the pop-up does.
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnPointerDown(); });
    KeepPress(closeBtn->GetNode());
    zhiyinBtn->AddListener([this] { ZhiYinBtn(); });
    OnOwnArea(Root(), [this] { OnPointerDown(); });
}

void TanShuoPanel::OnShown() {
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    if (roster.empty()) {
        index = -1;
        shengling.reset();
    } else {
        // Both bounds are valid positions: a roster of 5 passes 0 and 4. The empty roster is
        // handled above because its upper bound would be -1.
        index = ctx_.random.Range(0, static_cast<int>(roster.size()) - 1);
        shengling = roster[static_cast<std::size_t>(index)];
    }
}

void TanShuoPanel::Tick(float) {
    // With no race in the world there is nobody to guide.
    zhiyinBtn->interactable = shengling != nullptr;
    // Rebuilt only when the race or its name changes.
    if (infoBuilt_ && shengling.get() == shownRace_ && (!shengling || shengling->name == shownName_)) return;
    // Without this flag the first text would not be written when there is no race, since null
    // already equals the initial shownRace_.
    infoBuilt_ = true;
    shownRace_ = shengling.get();
    shownName_ = shengling ? shengling->name : std::string();
    std::string text = "尚无生灵可指引";
    if (shengling) {
        const int grade = GradeOf(*shengling);
        text = "可指引" + CloneManager::JudgeLvDecideColor(grade, shengling->name) + "进入探索";
    }
    infoTxt->SetText(text);
}

void TanShuoPanel::ZhiYinBtn() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    if (!shengling || !showQiwu) {
        Hide();
        return;
    }
    // The flag must be up before Hide, so that OnHidden leaves the gate shut for the pop-up taking
    // over, and down again afterwards, so that a later plain close opens it.
    handingOver_ = true;
    showQiwu(index);
    Hide();
    handingOver_ = false;
}

void TanShuoPanel::OnPointerDown() { Hide(); }

void TanShuoPanel::OnHidden() {
    if (!handingOver_) UIManagers::instance->b = true;
}

}  // namespace td
