/*
 * Offers a lump of energy in a popup and pays it into the purse. Amount reads the current price
 * both when the screen opens and when the lump is taken, so the panel keeps no copy of the offer.
 * Either button hides the popup and then saves everything.
 */
#include "sim/LingQiBaoFaPanel.h"

#include <cstdint>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 0}, {560, 560});
    ui::PopupTitle(frame, "灵气爆发");
    ui::Picture(frame, "Orb", {0, -70}, {180, 180}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), "灵"});
    // "灵气+" ends where the amount begins, at the frame's centre line.
    ui::Label(frame, "Caption", {-60, 70}, {120, 50}, "灵气+", 32, palette::kJade).SetAlign(TextAlign::Right);
    return frame;
}

}  // namespace

LingQiBaoFaPanel::LingQiBaoFaPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "LingQiBaoFaPanel") {
    Node& frame = BuildFrame(Root());
    // Centred at 110 and 220 wide, the left-aligned number begins at x 0, exactly where the
    // caption's right edge lies (-60 + 60).
    numTxt = &ui::Label(frame, "numTxt", {110, 70}, {220, 50}, "0", 34, palette::kGoldPale);
    numTxt->SetAlign(TextAlign::Left);
    xishouBtn = &ui::TextButton(frame, "xishouBtn", {0, 190}, {260, 84}, "吸收", 34);
    xishouBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kCoin);
        XishouBtn();
    });
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { CloseBtn(); });
}

int LingQiBaoFaPanel::Amount() {
    // Doubling goes through unsigned, where overflow wraps instead of being undefined as for a
    // signed int. A price of 600 gives 1200.
    const std::uint32_t cost = static_cast<std::uint32_t>(LoginGGData::instance->logindata.yunYULingQiCost);
    return static_cast<int>(2u * cost);
}

void LingQiBaoFaPanel::OnShown() {
    numTxt->SetText(std::to_string(Amount()));
}

void LingQiBaoFaPanel::XishouBtn() {
    // The payment comes before SaveAll, so the saved purse already holds the lump.
    UIManagers::instance->purse.Earn(Currency::LingQi, Amount());
    Hide();
    ctx_.SaveAll();
}

void LingQiBaoFaPanel::CloseBtn() {
    Hide();
    ctx_.SaveAll();
}

}  // namespace td
