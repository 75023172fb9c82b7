/*
 * Shows one owned cave heaven as a card and sells it levels for origin. The card keeps an index
 * into the owned list and looks the record up whenever it needs it. A press on the button changes
 * only the record and plays the effect; ShowInfo, called on each tick of the tab, notices the new
 * level and updates the texts.
 */
#include "resources/DongTianPanelPre.h"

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
namespace {

// The level at which the button is switched off and a press is refused.
constexpr int kMaxLv = 5;

DongTianList& Caves() { return CSVTest::instance->dongtianAllList; }

}  // namespace

DongTianPanelPre::DongTianPanelPre(GameContext&, Node& parent, const std::string& name, std::size_t index,
                                   const std::array<Picture, 2>& btnSp) :
    ownedIndex(index), btnSp_(btnSp) {
    Node& card = ui::Box(parent, name, {0, 0}, {620, 170});
    card.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    ui::Picture(card, "RoleBg", {-240, -6}, {110, 110}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    // The picture is set once here, as it depends on the cave's type and not on its level.
    if (DongTian* cave = dongtian()) ui::Picture(card, "roleImg", {-240, -6}, {80, 80}, CavePicture(*cave));
    Node& lvBox = ui::Box(card, "LvBg", {-240, 58}, {100, 32});
    lvBox.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), palette::kGold, ""});
    lvTxt = &ui::Label(lvBox, "lvTxt", {-8, 0}, {40, 32}, "", 22, palette::kGoldPale);
    lvTxt->SetAlign(TextAlign::Right);
    ui::Label(lvBox, "LvUnit", {24, 0}, {30, 32}, "级", 20, palette::kTextDim);
    nameTxt = &ui::Label(card, "nameTxt", {-40, -52}, {260, 40}, "", 30, palette::kText);
    nameTxt->SetAlign(TextAlign::Left);
    effectTxt = &ui::Label(card, "effectTxt", {-40, 14}, {260, 90}, "", 22, palette::kJade);
    effectTxt->SetAlign(TextAlign::Left);
    upLvBtn = &ui::TextButton(card, "upLvBtn", {210, -16}, {150, 60}, "升级", 28);
    uplvbtnImg = upLvBtn->GetNode().Get<Image>();
    btnTxt = upLvBtn->GetNode().Find("Text")->Get<Text>();
    ui::Picture(card, "CostIcon", {186, 38}, {24, 24}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costTxt = &ui::Label(card, "costTxt", {224, 38}, {60, 28}, "", 22, palette::kGoldPale);
    redImg = &ui::Picture(upLvBtn->GetNode(), "redImg", {66, -26}, {22, 22},
                          Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                  .GetNode();
    // The listener keeps this pointer, so the card must stay at one address for as long as its
    // button can be pressed.
    upLvBtn->AddListener([this] { UpLvBtn(); });
    Node& fx = ui::Box(card, "upLvFx", {-240, -6}, {180, 180});
    upLvFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 0.8f);
}

// Looked up on each call, so no pointer is kept into a list that grows when a cave is opened.
// Gives null once the index is past the end, and callers check for it.
DongTian* DongTianPanelPre::dongtian() const {
    auto& owned = Caves().dongTianOwnList;
    return ownedIndex < owned.size() ? &owned[ownedIndex] : nullptr;
}

void DongTianPanelPre::ShowInfo() {
    DongTian* cave = dongtian();
    if (!cave) return;
    // The texts are built again only when the level changes.
    if (cave->lv != shownLv_) {
        shownLv_ = cave->lv;
        lvTxt->SetText(std::to_string(cave->lv));
        nameTxt->SetText(cave->name);
        costTxt->SetText(std::to_string(cave->cost));
        const std::string effect = DongTianEffect(*cave);
        // An empty effect means the cave's tier has no race row, and the label is then left alone.
        if (!effect.empty()) effectTxt->SetText(effect);
    }
    // Set on every call, outside the level check, because the purse can change while the level
    // does not.
    redImg->SetActive(UIManagers::instance->purse.CanAfford(Currency::BenYuan, cave->cost));
    if (cave->lv >= kMaxLv) {
        upLvBtn->interactable = false;
        uplvbtnImg->picture = btnSp_[1];
        btnTxt->SetText("已满级");
        // Comes after the purse check above, which would otherwise light the dot on a card that
        // has nothing left to buy.
        redImg->SetActive(false);
    }
}

void DongTianPanelPre::UpLvBtn() {
    DongTian* cave = dongtian();
    UIManagers& ui = *UIManagers::instance;
    // The level is tested before Spend, so a cave at level 5 costs nothing more.
    if (!cave || cave->lv >= kMaxLv) return;
    if (!ui.purse.Spend(Currency::BenYuan, cave->cost)) {
        ui.TipShow("本源不足");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->Play();
    // The higher level also changes the level sum DongTianClock watches, so its periods are
    // rebuilt on its next update.
    cave->lv += 1;
}

}  // namespace td
