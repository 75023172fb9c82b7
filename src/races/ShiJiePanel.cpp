/*
 * Displays the world's statistics and sells world levels for the YiZhi currency. OnShown ranks the
 * races once and stores the strongest name, then Tick redraws all the figures from the global
 * managers on every call, so a purchase needs no refresh of its own. JudgeNowShiJie sets the price
 * that both the display and the purchase use. UpLevelBtn raises the level and may set isShowFx,
 * which OnHide later turns into the tier effect.
 */
#include "races/ShiJiePanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "races/RaceUi.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

namespace td {
namespace {

// Indexed by the current tier, so each entry names the tier after it; the empty last entry marks
// the top.
constexpr const char* kNextTier[6] = {"中世界", "大世界", "小千世界", "中千世界", "大千世界", ""};
constexpr Vec2 kFrameSize{660, 1000};

Text& StatRow(Node& frame, const std::string& field, const std::string& caption, float y) {
    Node& row = ui::Box(frame, field + "Row", {0, y}, {580, 62});
    row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x3a3460), ""});
    races::LeftLabel(row, "Caption", {-160, 0}, {240, 44}, caption, 28, palette::kTextDim);
    Text& value = ui::Label(row, field, {130, 0}, {300, 44}, "", 30, palette::kGoldPale);
    value.SetAlign(TextAlign::Right);
    return value;
}

}  // namespace

ShiJiePanel::ShiJiePanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "ShiJiePanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 30}, kFrameSize);
    ui::PopupTitle(frame, "世界");
    const float top = -kFrameSize.y / 2;
    upLevelPanelBtn = &ui::TextButton(frame, "upLevelPanelBtn", {-90, top + 130}, {170, 58}, "世界规模", 28);
    upLevelPanelBtn->GetNode().Get<Image>()->picture = races::TabFace(true);
    lianHuaPanelBtn = &ui::TextButton(frame, "lianHuaPanelBtn", {90, top + 130}, {170, 58}, "炼化", 28);
    lianHuaPanelBtn->GetNode().Get<Image>()->picture = races::TabFace(false);
    upLevelPanelBtn->AddListener([] {});
    lianHuaPanelBtn->AddListener([] {});

    // The lambda returns the current y and then moves it down by 70. With the frame's top at -500,
    // the eight rows run from -290 to 200 and y ends at 270, which places the tip at 276, the
    // button at 370 and the price at 442.
    float y = top + 210;
    auto next = [&y] { return (y += 70) - 70; };
    zhongQunNumTxt = &StatRow(frame, "zhongQunNumTxt", "种群数量", next());
    shengLingSumTxt = &StatRow(frame, "shengLingSumTxt", "生灵总数", next());
    zhanLiSumTxt = &StatRow(frame, "zhanLiSumTxt", "生灵总战力", next());
    kaiPiKongJianNumTxt = &StatRow(frame, "kaiPiKongJianNumTxt", "开辟洞天", next());
    zuiQiangZhongZuTxt = &StatRow(frame, "zuiQiangZhongZuTxt", "最强种族", next());
    chuanZhaoZiBaoNumTxt = &StatRow(frame, "chuanZhaoZiBaoNumTxt", "拥有至宝", next());
    levelLingLiTxt = &StatRow(frame, "levelLingLiTxt", "世界等级", next());
    shiJieGuiMoTxt = &StatRow(frame, "shiJieGuiMoTxt", "世界规模", next());

    upGuiMoTipTxt = &ui::Label(frame, "upGuiMoTipTxt", {0, y + 6}, {580, 44}, "", 28, palette::kJade);
    // Slot 0 is the affordable face and slot 1 the other; ReFreshPanel picks by that order.
    btnSp = {races::BuyFace(true), races::BuyFace(false)};
    upLevelBtn = &ui::TextButton(frame, "upLevelBtn", {0, y + 100}, {260, 84}, "提升等级", 32);
    uplvBtnImg = upLevelBtn->GetNode().Get<Image>();
    upLevelBtn->AddListener([this] { UpLevelBtn(); });
    upLevelBtn->refusal = [] { return std::string("世界意志不足"); };
    redImg = &races::RedDot(upLevelBtn->GetNode(), "redImg");
    Node& price = ui::Box(frame, "Price", {0, y + 172}, {300, 40});
    ui::Label(price, "Caption", {-60, 0}, {160, 36}, "消耗世界意志", 24, palette::kTextDim);
    costYiZhiTxt = &races::LeftLabel(price, "costYiZhiTxt", {90, 0}, {100, 36}, "", 28, palette::kGoldPale);

    Node& lvFx = ui::Box(frame, "upLvFx", {0, y + 100}, {360, 200});
    upLvFx = &lvFx.Add<Effect>(EffectStyle::Sparkle, palette::kGoldPale, 0.8f);
    lvFx.SetActive(false);
    // Attached to the parent rather than to this panel's root, because OnHide plays it after the
    // panel has been hidden.
    Node& tierFx = ui::Box(parent, "ShiJieFx", {0, 0}, {760, 760});
    fx = &tierFx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 1.6f);
    tierFx.SetActive(false);

    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
}

std::vector<std::shared_ptr<ShengLing>> ShiJiePanel::BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr) {
    return races::BubbleSort(std::move(arr));
}

std::string ShiJiePanel::RefreshRanking() {
    // The sort works on a copy of the list of pointers, so the saved order of the races, which
    // other code indexes, is left alone.
    slList = BubbleSort(JsonManager::instance->allShengLing.ShengLingList);
    return slList.empty() ? std::string() : slList.front()->name;
}

void ShiJiePanel::OnShown() {
    // Done here and not in Tick, so the strongest name stays fixed while the screen is open.
    zuiqiangName = RefreshRanking();
    ReFreshPanel();
}

void ShiJiePanel::Tick(float) { ReFreshPanel(); }

std::string ShiJiePanel::JudgeNowShiJie() {
    int tier = CloneManager::instance ? CloneManager::instance->shijieType : 0;
    // A missing manager or a tier outside 0 to 5 counts as tier 0, which keeps the table lookup in
    // range and the price between 1 and 6. Tier 2, for example, costs 3 and returns the fourth
    // name.
    if (tier < 0 || tier > 5) tier = 0;
    cost = tier + 1;
    return kNextTier[tier];
}

void ShiJiePanel::ReFreshPanel() {
    const UIManagers& ui = *UIManagers::instance;
    const AllData& all = *AllData::instance;
    const CSVTest& tables = *CSVTest::instance;
    zhongQunNumTxt->SetText(std::to_string(JsonManager::instance->allShengLing.ShengLingList.size()));
    shengLingSumTxt->SetText(UIManagers::FormatWan(ui.allSum, true));
    // The live total, the one the top bar shows, not the one last saved.
    zhanLiSumTxt->SetText(UIManagers::FormatWan(ui.zhanLi, true));
    kaiPiKongJianNumTxt->SetText(std::to_string(tables.dongtianAllList.dongTianOwnList.size()));
    zuiQiangZhongZuTxt->SetText(zuiqiangName);
    chuanZhaoZiBaoNumTxt->SetText(std::to_string(tables.zhibaoAllList.zhibaoOwnList.size()));
    // Level 12 reads as a 120% bonus.
    levelLingLiTxt->SetJoinedText({std::to_string(ui.level), "级[灵力产出+", std::to_string(10 * ui.level), "%]"});
    shiJieGuiMoTxt->SetText(all.world);
    // Must come before the price label and the affordability test, since this call also updates
    // cost.
    const std::string nextTier = JudgeNowShiJie();
    costYiZhiTxt->SetText(std::to_string(cost));
    // The top tier has no next tier to grow to.
    if (nextTier.empty())
        upGuiMoTipTxt->SetText("世界已至最高规模");
    else
        upGuiMoTipTxt->SetJoinedText({"再升", std::to_string(all.firstLeveL - ui.level), "级提升规模至", nextTier});
    const bool affordable = ui.purse.CanAfford(Currency::YiZhi, cost);
    upLevelBtn->interactable = affordable;
    // The picture and the red dot are written only when they differ from the wanted state, as this
    // runs on every Tick.
    if (!(uplvBtnImg->picture == btnSp[affordable ? 0 : 1])) uplvBtnImg->picture = btnSp[affordable ? 0 : 1];
    if (redImg->ActiveSelf() != affordable) redImg->SetActive(affordable);
}

void ShiJiePanel::UpLevelBtn() {
    // Works out the price again, so the sum charged follows the tier at the moment of the press.
    JudgeNowShiJie();
    UIManagers& ui = *UIManagers::instance;
    // Spending comes first: if it fails, the level and the effects are untouched.
    if (!ui.purse.Spend(Currency::YiZhi, cost)) {
        ui.TipShow("世界意志不足");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->GetNode().SetActive(true);
    upLvFx->Play();
    const int before = ui.level;
    ui.level += 1;
    const int now = ui.level;
    // The first test looks at the old level and the others at the new one, so the marks are levels
    // 10, 25, 45, 70 and 100. The flag lasts until the screen closes, so passing two marks in one
    // visit still plays one effect.
    if (before == 9 || now == 25 || now == 45 || now == 70 || now == 100) isShowFx = true;
}

void ShiJiePanel::OnHide() {
    upLvFx->GetNode().SetActive(false);
    Hide();
    if (isShowFx) {
        fx->GetNode().SetActive(true);
        fx->Play();
        isShowFx = false;
    } else {
        // Switches off the node that an earlier closing may have left active.
        fx->GetNode().SetActive(false);
    }
}

}  // namespace td
