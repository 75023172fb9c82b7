/*
 * Drives the card of one owned treasure: the constructor builds its widgets and looks up the
 * holder, and GetInfo, run on each tick of the tab, brings the card in line with the treasure.
 * UpLvBtn changes the treasure and leaves the texts to GetInfo. Once GetInfo has run, the holder's
 * slot shares the card's ZhiBao object, so an upgrade reaches the race too. Here level is the
 * grade, which sets price and colour, while lv is the upgrade step, up to kMaxLv.
 */
#include "resources/ZhiBaoPanelPre.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/ShangCiChoosePanel.h"
#include "resources/ZhiBaoLook.h"
#include "resources/ZhiBaoTab.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"

namespace td {

// Returns the slot itself, so callers can assign or reset through it; a type other than kFuZe
// selects the fortune slot.
std::shared_ptr<ZhiBao>& HeldTreasure(ShengLing& race, const std::string& type) {
    return type == zhibao::kFuZe ? race.fuzeZhiBao : race.qiyunZhiBao;
}

ZhiBaoPanelPre::ZhiBaoPanelPre(GameContext& ctx, ZhiBaoTab& tab, Node& parent, const std::string& name,
                               std::shared_ptr<ZhiBao> treasure) :
    zhibao(std::move(treasure)), ctx_(ctx), tab_(tab) {
    Node& card = ui::Box(parent, name, {0, 0}, {620, 200});
    card.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    ui::Picture(card, "RoleBg", {-238, -14}, {124, 124}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(card, "roleImg", {-238, -14}, {96, 96}, Picture{});
    Node& lvBox = ui::Box(card, "LvBg", {-238, 66}, {110, 34});
    lvBox.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), palette::kGold, ""});
    lvTxt = &ui::Label(lvBox, "lvTxt", {-8, 0}, {40, 34}, "", 22, palette::kGoldPale);
    lvTxt->SetAlign(TextAlign::Right);
    ui::Label(lvBox, "LvUnit", {26, 0}, {30, 34}, "级", 20, palette::kTextDim);
    auto left = [&card](const std::string& n, Vec2 at, Vec2 size, int font, Color c) -> Text& {
        Text& t = ui::Label(card, n, at, size, "", font, c);
        t.SetAlign(TextAlign::Left);
        return t;
    };
    nameTxt = &left("nameTxt", {-30, -72}, {250, 40}, 30, palette::kText);
    typeNameTxt = &left("typeNameTxt", {-30, -38}, {250, 28}, 20, palette::kTextDim);
    effectTxt = &left("effectTxt", {-30, 12}, {250, 56}, 22, palette::kJade);
    shangciTxt = &left("shangciTxt", {-30, 68}, {250, 34}, 24, palette::kText);
    upLvBtn = &ui::TextButton(card, "upLvBtn", {200, -40}, {150, 56}, "升级", 26);
    upbtnImg = upLvBtn->GetNode().Get<Image>();
    btnTxt = upLvBtn->GetNode().Find("Text")->Get<Text>();
    ui::Picture(upLvBtn->GetNode(), "CostIcon", {-24, 44}, {22, 22}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costBenYuanTxt = &ui::Label(upLvBtn->GetNode(), "costBenYuanTxt", {14, 44}, {60, 26}, "", 20, palette::kGoldPale);
    redImg = &ui::Picture(upLvBtn->GetNode(), "redImg", {66, -24}, {22, 22},
                          Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                  .GetNode();
    // No tap sound here: UpLvBtn plays the coin sound once the payment goes through.
    upLvBtn->AddListener([this] { UpLvBtn(); });
    shangciBtn = &ui::TextButton(card, "shangciBtn", {200, 62}, {150, 52}, "赏赐", 26);
    shangciBtn->AddListener([this] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        ShangCiBtn();
    });
    Node& fx = ui::Box(card, "upLvFx", {-238, -14}, {200, 200});
    upLvFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 0.8f);
    FindHolder();
}

// Matches by name, since a race's slot may hold a different object from the owned list's; the loop
// runs on after a match, so a later race wins.
void ZhiBaoPanelPre::FindHolder() {
    shengling.reset();
    for (const auto& race : JsonManager::instance->allShengLing.ShengLingList) {
        for (const auto* held : {&race->fuzeZhiBao, &race->qiyunZhiBao})
            if (*held && (*held)->name == zhibao->name) shengling = race;
    }
}

void ZhiBaoPanelPre::GetInfo() {
    ZhiBao& z = *zhibao;
    const bool held = shengling && !shengling->name.empty();
    // Puts the owned object in the race's slot on every call. Code that takes the treasure away
    // must clear the card's shengling as well, or this line gives it straight back.
    if (held) HeldTreasure(*shengling, z.type) = zhibao;
    // The texts are built again only when the treasure's level or its holder changes.
    if (!built_ || z.lv != shownLv_ || shengling != shownHolder_) {
        // built_ forces the first pass, as lv 0 without a holder would equal the starting shown
        // values.
        built_ = true;
        shownLv_ = z.lv;
        shownHolder_ = shengling;
        roleImg->picture = zhibao::Image(z);
        lvTxt->SetText(std::to_string(z.lv));
        nameTxt->SetText(CloneManager::JudgeLvDecideColor(z.level, z.name));
        typeNameTxt->SetText(z.typeLv);
        costBenYuanTxt->SetText(std::to_string(zhibao::UpgradeCost(z)));
        shangciTxt->SetText(held ? "赏赐 " + CloneManager::JudgeLvDecideColor(GradeOf(*shengling), shengling->name)
                                        : std::string("赏赐 无"));
        effectTxt->SetText(zhibao::CardEffect(z));
    }
    // Checked on every call, because the purse can change without any change to the card.
    redImg->SetActive(UIManagers::instance->purse.CanAfford(Currency::BenYuan, zhibao::UpgradeCost(z)));
    // Must follow the red dot's update, since a full treasure hides the dot even when the price is
    // affordable.
    if (z.lv >= zhibao::kMaxLv) {
        upLvBtn->interactable = false;
        upbtnImg->picture = tab_.btnSp[1];
        btnTxt->SetText("已满级");
        redImg->SetActive(false);
    }
}

void ZhiBaoPanelPre::UpLvBtn() {
    UIManagers& ui = *UIManagers::instance;
    if (zhibao->lv >= zhibao::kMaxLv) return;
    // Spend tests and pays in one call; on false, lv stays as it was. A level 3 treasure costs 30
    // for each step, whatever its lv.
    if (!ui.purse.Spend(Currency::BenYuan, zhibao::UpgradeCost(*zhibao))) {
        ui.TipShow("本源不足");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->Play();
    // GetInfo notices the new lv on the next tick and rewrites the texts; a step from 9 to 10 also
    // locks the button.
    zhibao->lv += 1;
}

// Passes this card by reference; the card lives until LoadZhiBao next rebuilds the tab.
void ZhiBaoPanelPre::ShangCiBtn() { ShangCiChoosePanel::instance->Open(*this, zhibao->type); }

}  // namespace td
