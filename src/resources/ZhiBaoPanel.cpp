/*
 * Switches between two tabs of one class, one per treasure kind, and keeps the choice in
 * blessing_. Opening the screen or tapping a tab button goes through ShowTab, which rebuilds the
 * shown tab's cards; Tick then refreshes that tab alone. Closing through OnHide recomputes power
 * and saves.
 */
#include "resources/ZhiBaoPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "resources/ZhiBaoLook.h"
#include "resources/ZhiBaoTab.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {

ZhiBaoPanel::ZhiBaoPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "ZhiBaoPanel") {
    btnSp = {Picture{Shape::RoundRect, Color::Rgb(0x8a6a1e), palette::kGoldPale, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x1a2250), Color::Rgb(0x6d5a2a), ""}};
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 10}, {700, 1200});
    ui::PopupTitle(frame, "至宝");
    fuZeBtn = &ui::TextButton(frame, "fuZeBtn", {-130, -470}, {240, 64}, "赐福至宝", 30);
    qiYunBtn = &ui::TextButton(frame, "qiYunBtn", {130, -470}, {240, 64}, "气运至宝", 30);
    fuZeBtn->AddListener([this] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        FuZeQuanZuBtn();
    });
    qiYunBtn->AddListener([this] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        ZhenYaQiYunBtn();
    });
    fuZe_ = std::make_unique<ZhiBaoTab>(ctx, frame, "FuZePanel", zhibao::kFuZe);
    qiYun_ = std::make_unique<ZhiBaoTab>(ctx, frame, "QiYunPanel", zhibao::kQiYun);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
}

// Defined here, where ZhiBaoTab is complete, because the header declares it without a body and
// unique_ptr needs the full type to delete it.
ZhiBaoPanel::~ZhiBaoPanel() = default;

// Reopens the tab last used, the blessing one at first, and rebuilds its cards so newly owned
// treasures appear.
void ZhiBaoPanel::OnShown() { ShowTab(blessing_); }

void ZhiBaoPanel::ShowTab(bool blessing) {
    blessing_ = blessing;
    ZhiBaoTab& shown = blessing ? *fuZe_ : *qiYun_;
    ZhiBaoTab& hidden = blessing ? *qiYun_ : *fuZe_;
    hidden.Hide();
    shown.Show();
    fuZeBtn->GetNode().Get<Image>()->picture = btnSp[blessing ? 0 : 1];
    qiYunBtn->GetNode().Get<Image>()->picture = btnSp[blessing ? 1 : 0];
}

void ZhiBaoPanel::FuZeQuanZuBtn() { ShowTab(true); }
void ZhiBaoPanel::ZhenYaQiYunBtn() { ShowTab(false); }

void ZhiBaoPanel::Tick(float) { (blessing_ ? *fuZe_ : *qiYun_).Tick(); }

void ZhiBaoPanel::OnHide() {
    // Recomputing comes before SaveAll so that the save follows the upgrades and bestowals made
    // here.
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    Hide();
}

}  // namespace td
