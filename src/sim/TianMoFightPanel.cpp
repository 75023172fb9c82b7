/*
 * Shows whether the world beat the demon invasion and applies the result when the player leaves.
 * OnShown only picks the texts and buttons; the deaths and rewards wait for Quit or GGReduce. Both
 * of these end in Finish, which must come after the losses because it recomputes the totals,
 * raises the requirement and hides the screen.
 */
#include "sim/TianMoFightPanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

constexpr std::int64_t kRequestStep = 100000;

// The share of the dead that is reborn: the level of the law 因果法则 plus 10.
std::string RebornShare() {
    // The law's level sits at index 3; a shorter list counts as level 0. Level 5 gives "15", no
    // entry gives "10".
    const std::vector<int>& laws = CloneManager::instance->fazheLv;
    return std::to_string((laws.size() > 3 ? laws[3] : 0) + 10);
}

void EveryRaceDies(int precent) {
    GameManagers& gm = *GameManagers::instance;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    for (std::size_t i = 0; i < roster.size(); ++i) {
        // The size is read again on each pass and this counted copy keeps the race alive, so the
        // loop survives a roster that changes during the call. Entries must not be null, as the
        // next line dereferences them.
        std::shared_ptr<ShengLing> race = roster[i];
        gm.TotalDeadDat(*race, precent);
    }
}

}  // namespace

TianMoFightPanel::TianMoFightPanel(GameContext& ctx, Node& parent) :
    Panel(ctx, parent, "TianMoFightPanel") {
    Node& frame = ui::PopupFrame(Root(), "frame", {0, 0}, {640, 640}, Color::Rgb(0x131c44), palette::kGold);

    winBg1 = &ui::Picture(frame, "winBg1", {0, -230}, {300, 300}, Picture{Shape::Star, Color::Rgb(0x6b5314), palette::kGold, ""})
                  .GetNode();
    resultTxt = &ui::Label(frame, "resultTxt", {0, -230}, {560, 70}, "", 44, palette::kGoldPale);
    winBg = &ui::Picture(frame, "winBg", {0, -20}, {580, 200}, Picture{Shape::RoundRect, Color::Rgb(0x2c3a1a), palette::kJade, ""})
                 .GetNode();
    winTxt = &ui::Label(*winBg, "winTxt", {0, 0}, {540, 180}, "", 26, palette::kText);
    failBg = &ui::Picture(frame, "failBg", {0, -20}, {580, 200}, Picture{Shape::RoundRect, Color::Rgb(0x3e1018), palette::kCrimson, ""})
                  .GetNode();
    failTxt = &ui::Label(*failBg, "failTxt", {0, 0}, {540, 180}, "", 26, palette::kText);
    // Both outcomes start dark; OnShown lights the one that applies.
    winBg->SetActive(false);
    winBg1->SetActive(false);
    failBg->SetActive(false);

    btnSp = {Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x4a4d5e), Color::Rgb(0x8a8c9c), ""}};
    quitBtn = &ui::TextButton(frame, "quitBtn", {-140, 220}, {220, 70}, "确定", 28);
    quitImg = quitBtn->GetNode().Get<Image>();
    quitBtn->AddListener([this] { Quit(); });
    GGBtn = &ui::TextButton(frame, "GGBtn", {140, 220}, {220, 70}, "减少损失", 28);
    quitBtn->closesOnBack = true;  // backing out accepts the outcome as it stands
    GGBtn->AddListener([this] { GGReduce(); });
    redImg = &ui::Picture(GGBtn->GetNode(), "redImg", {98, -28}, {22, 22}, Picture{Shape::Disc, palette::kCrimson, {}, ""})
                  .GetNode();
    redImg->SetActive(false);
    GGBtn->GetNode().SetActive(false);
}

bool TianMoFightPanel::Won() {
    // Reaching the requirement exactly is a victory: 300000 against "300000" wins.
    return UIManagers::instance->zhanLi >= ParseDecimal(LoginGGData::instance->logindata.requestZl);
}

void TianMoFightPanel::OnShown() {
    // The panel object is reused, so an offer taken in an earlier invasion must not soften this
    // defeat. For the same reason each branch below sets the backgrounds, the button face and the
    // button position afresh.
    isLookGG = false;
    const bool won = Won();
    Node& quit = quitBtn->GetNode();
    if (won) {
        resultTxt->SetText("战斗胜利");
        winTxt->SetText("10%生灵殒命，殒命中" + RebornShare() + "%进入轮回，随机投胎");
        winBg->SetActive(true);
        winBg1->SetActive(true);
        failBg->SetActive(false);
        quitImg->picture = btnSp[0];
        quit.position.x = 0;  // alone in the middle
    } else {
        resultTxt->SetText("战斗失败");
        failTxt->SetText("60%生灵殒命，殒命中" + RebornShare() + "%进入轮回，随机投胎");
        failBg->SetActive(true);
        winBg->SetActive(false);
        winBg1->SetActive(false);
        quitImg->picture = btnSp[1];
        quit.position.x = -140;  // beside the reduce-losses offer
        redImg->SetActive(true);
    }
    GGBtn->GetNode().SetActive(!won);
}

void TianMoFightPanel::Quit() {
    // The outcome is worked out again here instead of being remembered from OnShown. It has to be
    // read before the losses are applied and before Finish raises the requirement, since either
    // could turn a victory into a defeat.
    if (Won()) {
        FightWin();
    } else {
        FightFial();
    }
    Finish();
}

void TianMoFightPanel::FightWin() {
    EveryRaceDies(10);
    UIManagers& ui = *UIManagers::instance;
    ui.purse.Earn(Currency::BenYuan, 50);
    ui.purse.Earn(Currency::YiZhi, 10);
}

void TianMoFightPanel::FightFial() { EveryRaceDies(isLookGG ? 10 : 60); }

void TianMoFightPanel::GGReduce() {
    // Must be set before FightFial, which reads it to choose 10 percent over 60.
    isLookGG = true;
    FightFial();
    Finish();
}

void TianMoFightPanel::Finish() {
    winBg->SetActive(false);
    winBg1->SetActive(false);
    failBg->SetActive(false);
    redImg->SetActive(false);
    // The deaths have just changed the races, so the combat power is refreshed before the next
    // invasion is measured against it.
    UIManagers::instance->RefreshShengLingZhanLi();
    std::string& request = LoginGGData::instance->logindata.requestZl;
    // The requirement is kept as decimal text and goes up after a defeat as well as a victory:
    // "300000" becomes "400000".
    request = ToDecimal(WrapAdd(ParseDecimal(request), kRequestStep));
    Hide();
}

}  // namespace td
