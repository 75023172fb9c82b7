// Cave heavens: the opening price by tier, the limit of four, markers, upgrades and their cap, the effect texts,
// the income the timer pays matching the card, and the breakthrough cave heavens' own clock.
#include <cmath>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "resources/DongTianClock.h"
#include "resources/DongTianKaiPi.h"
#include "resources/DongTianLook.h"
#include "resources/DongTianPanel.h"
#include "resources/ResourceFixture.h"
#include "sim/GameManagers.h"
#include "sim/TimerManager.h"
#include "state/CSVTest.h"

namespace td::test {
namespace {

// Takes cave heavens from opening through upgrades to what they yield, working on the owned list
// and the per-tier lists in CSVTest. Opening is done through the panel, with forced random draws
// that make the chosen cave heaven predictable. Tests of upgrades, income and breakthrough times
// write the owned list directly, so they depend on neither the draws nor the opening price. Timers
// are advanced with long frames, and the expected sums come from the same effect and level values
// that the cards show.
class DongTianTest : public ResourceFixture {
protected:
    DongTianList& Caves() { return CSVTest::instance->dongtianAllList; }
    DongTianPanel& Panel() { return *game().World().FindScreen<DongTianPanel>("DongTianPanel"); }
    // The extra frame lets the panel bring its texts and red dots up to date before a test reads
    // them.
    void Open() {
        OpenPanel(PanelId::DongTian);
        Frame();
    }
    bool OpenShown() { return Shown("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn"); }
    // Builds an owned entry without going through an opening. The cost is the price of one upgrade
    // step, not of the opening, and the two fields not passed in stay zero.
    static DongTian Cave(const std::string& name, const std::string& type, int lv, int effect, const std::string& world,
                         int cost = 10) {
        return DongTian{name, type, lv, 0, effect, world, 0, cost};
    }
};

TEST_F(DongTianTest, TheOpeningPriceRisesWithTheTier) {
    for (int tier = 0; tier <= 5; ++tier) {
        SCOPED_TRACE(tier);
        SetTier(tier);
        Open();
        // Tiers count from zero here, so the prices run from 15 at tier 0 to 65 at tier 5.
        EXPECT_EQ(Text("DongTianPanel/DongTianKaiPi/Price/costTxt"), std::to_string(tier * 10 + 15));
        Click("DongTianPanel/closeBtn");
    }
}

TEST_F(DongTianTest, TooLittleOriginShowsNoRedDotAndIsRefused) {
    SetTier(1);
    // One short of the price of 25, the closest amount that must still be refused.
    Ui().purse.Set(Currency::BenYuan, 24);
    Open();
    EXPECT_EQ(Text("DongTianPanel/DongTianKaiPi/Price/costTxt"), "25");
    EXPECT_FALSE(Shown("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn/redImg"));
    Click("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn");
    EXPECT_EQ(Text("TextTip/Text"), "本源不足");
    EXPECT_EQ(Ui().benYuan, 24);
    EXPECT_TRUE(Caves().dongTianOwnList.empty());
}

TEST_F(DongTianTest, ExactlyThePriceInOriginOpensACaveHeavenAndLeavesNone) {
    SetTier(1);
    Ui().purse.Set(Currency::BenYuan, 25);
    Open();
    EXPECT_TRUE(Shown("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn/redImg"));
    Force({0});
    Click("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn");
    EXPECT_TRUE(Shown("KaiPiSucceedPanel"));
    EXPECT_EQ(Ui().benYuan, 0);
    EXPECT_EQ(Caves().dongTianOwnList.size(), 1u);
    Click("KaiPiSucceedPanel/quitBtn");
    // The dot lit at exactly 25 has to go out again, because the 0 left no longer covers another
    // opening.
    EXPECT_FALSE(Shown("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn/redImg"));
}

TEST_F(DongTianTest, FourOpeningsExhaustATierAndTheNextTierBringsTheButtonBack) {
    Ui().purse.Set(Currency::BenYuan, 1000);
    Open();
    // A copy is needed because each opening takes its cave heaven out of dongTianList1. The forced
    // draw of 0 picks the first one remaining, so opening number i yields entry i of this copy.
    const std::vector<DongTian> tier1 = Caves().dongTianList1;
    ASSERT_EQ(tier1.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(OpenShown()) << i;
        Force({0});
        Click("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn");
        ASSERT_TRUE(Shown("KaiPiSucceedPanel"));
        Frame();
        EXPECT_EQ(Text("KaiPiSucceedPanel/nameTxt"), tier1[static_cast<std::size_t>(i)].name);
        Click("KaiPiSucceedPanel/quitBtn");
    }
    EXPECT_EQ(Ui().benYuan, 1000 - 4 * 15);
    EXPECT_EQ(Caves().dongTianOwnList.size(), 4u);
    EXPECT_TRUE(Caves().dongTianList1.empty());
    // With the tier's list empty the button gives way to the notice in tipBg.
    EXPECT_FALSE(OpenShown());
    EXPECT_TRUE(Shown("DongTianPanel/DongTianKaiPi/tipBg"));
    // The fifth opening is refused and costs nothing.
    Panel().KaiPi().KaiPiKongJianBtn();
    EXPECT_EQ(Ui().benYuan, 1000 - 60);
    EXPECT_EQ(Caves().dongTianOwnList.size(), 4u);
    // One marker per owned cave heaven.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text("DongTianPanel/DongTianKaiPi/mapPos/DongTianNamePre_" + std::to_string(i) + "/Plate/nameTxt"),
                  tier1[static_cast<std::size_t>(i)].name);

    Click("DongTianPanel/closeBtn");
    // The limit applies to the tier and not to the total owned: the four already held do not keep
    // the button away at the next tier.
    SetTier(1);
    Open();
    EXPECT_TRUE(OpenShown());
    EXPECT_FALSE(Shown("DongTianPanel/DongTianKaiPi/tipBg"));
}

TEST_F(DongTianTest, TwoMarkersDrawnOnTheSameSpotAreMovedApartSoBothNamesRead) {
    Ui().purse.Set(Currency::BenYuan, 1000);
    Open();
    Force({0});
    Click("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn");
    Click("KaiPiSucceedPanel/quitBtn");
    // The second opening places both markers again; both first draws land on the same spot.
    Force({0});
    random().ForceValues({0.5f, 0.5f, 0.0f, 1.0f, 0.5f, 0.5f, 0.0f, 1.0f});
    Click("DongTianPanel/DongTianKaiPi/kaiPIKongJianBtn");
    Frame();
    const Node* first = game().GetScene().Find("DongTianPanel/DongTianKaiPi/mapPos/DongTianNamePre_0");
    const Node* second = game().GetScene().Find("DongTianPanel/DongTianKaiPi/mapPos/DongTianNamePre_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Two boxes of equal size are clear of each other once their centres lie a full width apart in
    // x or a full height apart in y. One axis is enough.
    const bool apartInX = std::abs(first->position.x - second->position.x) >= first->size.x;
    const bool apartInY = std::abs(first->position.y - second->position.y) >= first->size.y;
    EXPECT_TRUE(apartInX || apartInY) << first->position.x << "," << first->position.y << " and "
                                      << second->position.x << "," << second->position.y;
}

TEST_F(DongTianTest, EffectTextsByKindAndLevel) {
    struct Case {
        DongTian cave;
        const char* text;
    };
    // Income is effect * (2 * level - 1), so 1000 gives 1000 at level 1 and 9000 at level 5. A
    // breakthrough bonus is effect * level, 5 * 3 = 15%, for the races of the cave heaven's world.
    // A world without known races yields an empty text.
    const Case cases[] = {
        {Cave("青竹洞天", "灵气加成", 1, 1000, "1"), "每60秒灵气+1000"},
        {Cave("青竹洞天", "灵气加成", 5, 1000, "1"), "每60秒灵气+9000"},
        {Cave("白云洞天", "突破加成", 3, 5, "1"), "人族、妖族、兽族、草木族各境界突破时间-15%"},
        {Cave("无名洞天", "突破加成", 3, 5, "9"), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(DongTianEffect(c.cave), c.text) << c.cave.name;
}

TEST_F(DongTianTest, UpgradesCostTheSameEachStepUpToLevelFive) {
    Caves().dongTianOwnList = {Cave("青竹洞天", "灵气加成", 3, 1000, "1", 10)};
    // Two steps from level 3 to 5 cost 20 and leave 5, which is too little for the next cave
    // heaven's step of 10.
    Ui().purse.Set(Currency::BenYuan, 25);
    Open();
    Click("DongTianPanel/upLevelBtn");
    Frame();
    const std::string card = "DongTianPanel/DongTianUpLv/contentPos/Content/DongTianPanelPre_0";
    EXPECT_EQ(Text(card + "/effectTxt"), "每60秒灵气+5000");
    EXPECT_EQ(Text(card + "/costTxt"), "10");
    Click(card + "/upLvBtn");
    Click(card + "/upLvBtn");
    EXPECT_EQ(Caves().dongTianOwnList[0].lv, 5);
    EXPECT_EQ(Ui().benYuan, 5);
    Frame();
    EXPECT_EQ(Text(card + "/upLvBtn/Text"), "已满级");
    EXPECT_FALSE(game().GetScene().Find<Button>(card + "/upLvBtn")->interactable);
    EXPECT_EQ(Text(card + "/effectTxt"), "每60秒灵气+9000");

    Caves().dongTianOwnList.push_back(Cave("栖霞洞天", "灵气加成", 1, 1500, "1", 10));
    // Switching to the opening page and back makes the upgrade page take in the cave heaven that
    // was pushed straight into the list.
    Click("DongTianPanel/kaiPiBtn");
    Click("DongTianPanel/upLevelBtn");
    Frame();
    Click("DongTianPanel/DongTianUpLv/contentPos/Content/DongTianPanelPre_1/upLvBtn");
    EXPECT_EQ(Text("TextTip/Text"), "本源不足");
    EXPECT_EQ(Caves().dongTianOwnList[1].lv, 1);
}

TEST_F(DongTianTest, TheIncomeTheTimerPaysIsWhatTheCardSays) {
    Caves().dongTianOwnList = {Cave("青竹洞天", "灵气加成", 3, 1000, "1"), Cave("栖霞洞天", "灵气加成", 1, 1500, "1"),
                               Cave("白云洞天", "突破加成", 2, 2, "1")};
    // Adds up the amounts behind the cards: 1000 * 5 at level 3 plus 1500 * 1 at level 1 is 6500.
    // The breakthrough cave heaven pays no income and is left out.
    long long advertised = 0;
    for (const DongTian& cave : Caves().dongTianOwnList)
        if (cave.type == "灵气加成") advertised += DongTianIncome(cave);
    EXPECT_EQ(advertised, 5000 + 1500);
    // Half a second is left on the timer, so the single one-second frame below sets off one
    // payment.
    TimerManager::instance->kaipiTime = 0.5f;
    const std::int64_t before = Ui().lingQi;
    Frame(1.0f);  // nothing else pays while the absorption point is left alone
    EXPECT_EQ(Ui().lingQi - before, advertised);
}

TEST_F(DongTianTest, ABreakthroughCaveHeavenGivesItsRacesAShorterClockOfTheirOwn) {
    auto human = Race("人族", "1", {"10000", "0", "0", "0", "0", "0", "0", "0"});
    auto other = Race("灵族", "2", {"0", "10000", "0", "0", "0", "0", "0", "0"});
    SetRoster({human, other});
    // The world's own clock and its events stay out of the way.
    GameManagers::instance->timer = GameManagers::instance->eventInterTimer = 1e9f;
    Caves().dongTianOwnList = {Cave("白云洞天", "突破加成", 5, 2, "1")};
    // Effect 2 at level 5 gives 10% to a race of world 1, while 灵族 belongs to another world and
    // gets nothing.
    EXPECT_EQ(DongTianClock::Reduction("人族"), 10);
    EXPECT_EQ(DongTianClock::Reduction("灵族"), 0);
    // 180 s less 10 %: 162 s.
    Frame(1.0f, 161);
    EXPECT_EQ(human->jingJieNums[0], "10000");
    // 161 seconds have passed, one short of the period, and two more carry the clock across it.
    Frame(1.0f, 2);
    // A breakthrough moves 1.5% out of the first slot: 150 of 10000.
    EXPECT_EQ(human->jingJieNums[0], "9850");
    EXPECT_EQ(other->jingJieNums[1], "10000");
    Frame(1.0f, 162);
    // 1.5% of 9850 is 147.75, and only the whole 147 leave, so 9703 remain.
    EXPECT_EQ(human->jingJieNums[0], "9703");
}

TEST_F(DongTianTest, ReductionsAddUpAndStopAtNinetyPercent) {
    // Each gives 10 * 5 = 50%, and together they would reach 100% and a period of zero. The cap of
    // 90% leaves a tenth of 180 seconds.
    Caves().dongTianOwnList = {Cave("白云洞天", "突破加成", 5, 10, "1"), Cave("幽谷洞天", "突破加成", 5, 10, "1")};
    EXPECT_EQ(DongTianClock::Reduction("草木族"), 90);
    EXPECT_FLOAT_EQ(DongTianClock::Period(90), 18.0f);
}

}  // namespace
}  // namespace td::test
