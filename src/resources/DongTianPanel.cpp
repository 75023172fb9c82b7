/*
 * Switches the cave-heaven screen between its opening and upgrading tabs, both built once and kept
 * side by side. ShowTab makes one root active and prepares its contents; Tick then refreshes just
 * that tab. The chosen tab is remembered, so showing the panel again returns to it.
 */
#include "resources/DongTianPanel.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/DongTianKaiPi.h"
#include "resources/DongTianLook.h"
#include "resources/DongTianUpLv.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {
DongTianPanel::DongTianPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "DongTianPanel") {
    btnSp = {Picture{Shape::RoundRect, Color::Rgb(0x8a6a1e), palette::kGoldPale, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x1a2250), Color::Rgb(0x6d5a2a), ""}};
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 10}, {700, 1200});
    ui::PopupTitle(frame, "洞天福地");
    kaiPiBtn = &ui::TextButton(frame, "kaiPiBtn", {-130, -470}, {240, 64}, "开辟洞天", 30);
    upLevelBtn = &ui::TextButton(frame, "upLevelBtn", {130, -470}, {240, 64}, "洞天升级", 30);
    kaiPiBtn->AddListener([this] {
        AudioManager::PlayTap();
        KaiPiBtn();
    });
    upLevelBtn->AddListener([this] {
        AudioManager::PlayTap();
        UpLevelBtn();
    });
    kaiPi_ = std::make_unique<DongTianKaiPi>(ctx, frame);
    upLv_ = std::make_unique<DongTianUpLv>(ctx, frame);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
}

// Defined here because the unique_ptr members need the complete tab types to delete them.
DongTianPanel::~DongTianPanel() = default;

void DongTianPanel::OnShown() { ShowTab(opening_); }

void DongTianPanel::ShowTab(bool opening) {
    opening_ = opening;
    kaiPi_->root->SetActive(opening);
    upLv_->root->SetActive(!opening);
    // Picture 0 marks the selected tab and picture 1 the other.
    kaiPiBtn->GetNode().Get<Image>()->picture = btnSp[opening ? 0 : 1];
    upLevelBtn->GetNode().Get<Image>()->picture = btnSp[opening ? 1 : 0];
    if (opening) {
        // Has to come before the next Tick, whose price depends on the tier set here.
        kaiPi_->JudgeKaiPiLimit();
        // The markers are placed once; each opening places them again.
        if (!markersPlaced_) kaiPi_->ShowKaiPi();
        markersPlaced_ = true;
    } else {
        // The cards are built anew on each switch, so caves opened since the last visit get one.
        upLv_->LoadDongTian();
    }
}

void DongTianPanel::KaiPiBtn() { ShowTab(true); }
void DongTianPanel::UpLevelBtn() { ShowTab(false); }

void DongTianPanel::Tick(float) {
    if (opening_) {
        kaiPi_->RefreshInfo();
    } else {
        upLv_->Tick();
    }
}

}  // namespace td
