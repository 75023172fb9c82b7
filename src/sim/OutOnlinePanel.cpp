#include "sim/OutOnlinePanel.h"

#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 0}, {560, 520});
    ui::PopupTitle(frame, "离线收益");
    ui::Picture(frame, "Orb", {0, -70}, {150, 150}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), "灵"});
    return frame;
}

}  // namespace

OutOnlinePanel::OutOnlinePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "OutOnlinePanel") {
    Node& frame = BuildFrame(Root());
    numTxt = &ui::Label(frame, "numTxt", {0, 60}, {480, 56}, "", 34, palette::kGoldPale);
    quitBtn = &ui::TextButton(frame, "quitBtn", {-130, 176}, {220, 80}, "领取", 32);
    doubleBtn = &ui::TextButton(frame, "doubleBtn", {130, 176}, {220, 80}, "双倍领取", 32);
    quitBtn->closesOnBack = true;  // backing out takes the plain offer
    quitBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kCoin);
        QuitBtn();
    });
    doubleBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kCoin);
        DoubleBtn();
    });
}

void OutOnlinePanel::Offer(int amount) {
    numTxt->SetText("<color=#6DFFEB>灵气+</color>" + std::to_string(amount));
    num = amount;
    Show();
}

void OutOnlinePanel::DoubleBtn() {
    if (!IsShown()) return;
    UIManagers::instance->lingQi += static_cast<int>(2u * static_cast<std::uint32_t>(num));
    Hide();
}

void OutOnlinePanel::QuitBtn() {
    if (!IsShown()) return;
    Hide();
    UIManagers::instance->lingQi += num;
}

}  // namespace td
