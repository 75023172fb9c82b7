/*
 * Shows what the time away has earned and pays it out plain or doubled. Offer stores the amount
 * and the seconds, then opens the popup; the buttons pay from that stored amount, not from the
 * label. Being shown is what marks an offer as open: both payouts check it first and hide the
 * popup, so one offer pays once.
 */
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
#include "sim/OutOnlineSystem.h"

namespace td {
namespace {

Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 0}, {560, 560});
    ui::PopupTitle(frame, "离线收益");
    ui::Picture(frame, "Orb", {0, -95}, {150, 150}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), "灵"});
    return frame;
}

// A count followed by its unit, or nothing for a count of 0.
std::string Part(std::int64_t count, const char* unit) { return count > 0 ? std::to_string(count) + unit : ""; }

}  // namespace

OutOnlinePanel::OutOnlinePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "OutOnlinePanel") {
    Node& frame = BuildFrame(Root());
    numTxt = &ui::Label(frame, "numTxt", {0, 30}, {480, 56}, "", 34, palette::kGoldPale);
    awayTxt = &ui::Label(frame, "awayTxt", {0, 84}, {520, 40}, "", 26, palette::kTextDim);
    quitBtn = &ui::TextButton(frame, "quitBtn", {-130, 190}, {220, 80}, "领取", 32);
    doubleBtn = &ui::TextButton(frame, "doubleBtn", {130, 190}, {220, 80}, "双倍领取", 32);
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

// Integer division drops what is smaller than the second unit, and Part leaves out a unit that is
// 0. For example, 29000 seconds is 8 hours and 200 seconds over, giving "8小时3分钟"; 259200 gives
// just "3天". Negative spans read as 0 seconds.
std::string OutOnlinePanel::AwayTime(std::int64_t seconds) {
    constexpr std::int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    if (seconds < kMinute) return std::to_string(seconds < 0 ? 0 : seconds) + "秒";
    if (seconds < kHour) return Part(seconds / kMinute, "分钟");
    if (seconds < kDay) return Part(seconds / kHour, "小时") + Part(seconds % kHour / kMinute, "分钟");
    return Part(seconds / kDay, "天") + Part(seconds % kDay / kHour, "小时");
}

std::string OutOnlinePanel::AwayLine(std::int64_t secondsAway) {
    std::string line = "离开 " + AwayTime(secondsAway);
    // Compares whole minutes, as the payout does: 1859 seconds is still 30 and adds nothing, 1860
    // is 31 and adds the note about the cap.
    if (secondsAway / 60 > OutOnlineSystem::kMaxMinutes) line += "，收益最多按30分钟计";
    return line;
}

// Replaces the stored values instead of adding to them. When an offer is still up, OutOnlineSystem
// has already added its secondsAway and passes the combined total.
void OutOnlinePanel::Offer(int amount, std::int64_t away) {
    numTxt->SetText("<color=#6DFFEB>灵气+</color>" + std::to_string(amount));
    awayTxt->SetText(AwayLine(away));
    num = amount;
    secondsAway = away;
    Show();
}

void OutOnlinePanel::DoubleBtn() {
    // A press that arrives after the offer was taken must not pay again.
    if (!IsShown()) return;
    // Doubled as unsigned so that a large offer wraps without signed overflow; 700 pays 1400.
    UIManagers::instance->purse.Earn(Currency::LingQi, static_cast<int>(2u * static_cast<std::uint32_t>(num)));
    Hide();
    ctx_.SaveSoon();
}

void OutOnlinePanel::QuitBtn() {
    if (!IsShown()) return;
    Hide();
    UIManagers::instance->purse.Earn(Currency::LingQi, num);
    ctx_.SaveSoon();
}

}  // namespace td
