#include "shell/SetPanel.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

constexpr Color kOff = Color::Rgb(0x3a3f55);

const Picture kEffectsOn{Shape::RoundRect, palette::kJade, palette::kGoldPale, "开"};
const Picture kEffectsOff{Shape::RoundRect, kOff, palette::kTextDim, "关"};

Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 0}, {560, 680});
    ui::PopupTitle(frame, "设置");
    ui::Label(frame, "YinYueLabel", {-110, -80}, {240, 60}, "背景音乐", 32, palette::kText);
    ui::Label(frame, "YinXiaoLabel", {-110, 40}, {240, 60}, "游戏音效", 32, palette::kText);
    return frame;
}

}  // namespace

SetPanel::SetPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "SetPanel") {
    Node& frame = BuildFrame(Root());
    btnSp = {Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, "开"},
             Picture{Shape::RoundRect, kOff, palette::kTextDim, "关"}};
    bg = &ctx_.audio;

    Node& switchNode = ui::Box(frame, "imgBtn", {130, -80}, {120, 64});
    switchNode.raycastTarget = true;
    imgBtn = &switchNode.Add<Button>();
    img = &ui::Picture(switchNode, "img", {0, 0}, {120, 64}, btnSp[0]);
    imgBtn->AddListener([this] {
        OnYinYueTG();
        AudioManager::instance->PlayAudio(AudioManager::kTap);
    });

    Node& toggleNode = ui::Box(frame, "yinXiaoToggle", {130, 40}, {120, 64});
    toggleNode.raycastTarget = true;
    toggleImg_ = &toggleNode.Add<Image>(kEffectsOn);
    yinXiaoToggle = &toggleNode.Add<Toggle>();
    yinXiaoToggle->AddListener([this](bool isOn) {
        OnYinXiaoTG(isOn);
        AudioManager::instance->PlayAudio(AudioManager::kTap);
    });

    BuildTongJiBtn(frame);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { OnHide(); }, {240, 80});
}

void SetPanel::OnShown() {
    // The effects switch lives in memory; show it as it stands.
    yinXiaoToggle->SetIsOnWithoutNotify(AudioManager::isAudioOn);
    ShowEffectsPicture(AudioManager::isAudioOn);
}

void SetPanel::OnFirstShown() { ShowMusicPicture(LoginGGData::instance->logindata.isOpenBg); }

void SetPanel::OnYinYueTG() {
    bool& on = LoginGGData::instance->logindata.isOpenBg;
    on = !on;
    if (on) {
        bg->StartMusic();
    } else {
        bg->StopMusic();
    }
    ShowMusicPicture(on);
}

void SetPanel::OnYinXiaoTG(bool isOn) {
    AudioManager::isAudioOn = isOn;
    ShowEffectsPicture(isOn);
}

void SetPanel::OnHide() {
    Hide();
    ctx_.SaveAll();
}

void SetPanel::BuildTongJiBtn(Node& frame) {
    tongJiBtn = &ui::TextButton(frame, "tongJiBtn", {0, 140}, {320, 70}, "统计");
    tongJiBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        if (tongJiPanel) tongJiPanel->Show();
    });
}

void SetPanel::ShowMusicPicture(bool on) { img->picture = btnSp[on ? 0 : 1]; }

void SetPanel::ShowEffectsPicture(bool on) { toggleImg_->picture = on ? kEffectsOn : kEffectsOff; }

}  // namespace td
