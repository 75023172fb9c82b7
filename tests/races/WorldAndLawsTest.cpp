// The world screen's level-up and tier texts, the ranking's stable order, and the four laws with their prices
// and effects.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Text.h"
#include "races/FaZhePre.h"
#include "races/RaceUi.h"
#include "races/ShiJiePanel.h"
#include "state/AllData.h"
#include "RaceFixture.h"

namespace td::test {
namespace {

// Plays the world screen, the ranking and the law screen much as a player does. A test puts
// levels, will and races straight into the shared state, clicks buttons by their scene path, and
// reads back both the texts on screen and the state behind them. A purchase changes the state at
// once, while the level and price texts that follow from it are read one Frame later. Some
// handlers are also called directly, to show that they refuse by themselves and not only through a
// button that is off.
class WorldAndLawsTest : public RaceFixture {
protected:
    ShiJiePanel& World() { return *game().World().FindScreen<ShiJiePanel>("ShiJiePanel"); }
    Button& ButtonAt(const std::string& path) { return *Find(path)->Get<Button>(); }
};

// The starting levels sit on both sides of the tier bounds. From 9, 24 and 69 one purchase reaches
// 10, 25 and 70, which changes the tier and arms the effect. From 10 and 120 the tier stays the
// same: at 10 the tip counts 25 - 10 = 15 levels, and at 120 there is no higher tier to count
// towards.
TEST_F(WorldAndLawsTest, BuyingWorldLevelsCrossesTiersAndArmsTheTierEffect) {
    struct Case {
        int level;
        int will;
        const char* tipBefore;
        int costBefore;
        bool armed;
        int costAfter;
        const char* tierAfter;
    };
    const Case cases[] = {
        {9, 1, "再升1级提升规模至中世界", 1, true, 2, "中世界"},
        {24, 2, "再升1级提升规模至大世界", 2, true, 3, "大世界"},
        {10, 2, "再升15级提升规模至大世界", 2, false, 2, "中世界"},
        {69, 4, "再升1级提升规模至中千世界", 4, true, 5, "中千世界"},
        {120, 6, "世界已至最高规模", 6, false, 6, "大千世界"},
    };
    StartPlaying();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        Ui().level = c.level;
        // Will equals the price in each case, so exactly enough must light the red dot, pay for
        // the level and leave zero.
        Ui().purse.Set(Currency::YiZhi, c.will);
        Frame();  // the tier follows the level
        Click("MainPanel/shiJieBtn");
        EXPECT_EQ(Text("ShiJiePanel/upGuiMoTipTxt"), c.tipBefore);
        EXPECT_EQ(Text("ShiJiePanel/costYiZhiTxt"), std::to_string(c.costBefore));
        EXPECT_TRUE(Shown("ShiJiePanel/redImg"));
        Click("ShiJiePanel/upLevelBtn");
        EXPECT_EQ(Ui().wordsYiZhi, c.will - c.costBefore);
        EXPECT_EQ(Ui().level, c.level + 1);
        // The purchase only raises this flag when a tier was crossed. Closing the screen uses it
        // up: ShiJieFx shows and the flag falls back to false, so one crossing is announced once.
        EXPECT_EQ(World().isShowFx, c.armed);
        Frame();
        EXPECT_EQ(Text("ShiJiePanel/costYiZhiTxt"), std::to_string(c.costAfter));
        EXPECT_EQ(Text("ShiJiePanel/shiJieGuiMoTxt"), c.tierAfter);
        // Output grows by 10% per level, so buying level 10 from level 9 reads "10级[灵力产出+100%]".
        EXPECT_EQ(Text("ShiJiePanel/levelLingLiTxt"),
                  std::to_string(c.level + 1) + "级[灵力产出+" + std::to_string(10 * (c.level + 1)) + "%]");
        Click("ShiJiePanel/closeBtn");
        EXPECT_FALSE(Shown("ShiJiePanel"));
        // The third case expects the effect hidden although the second case showed it, so it must
        // be gone again by then.
        EXPECT_EQ(Shown("ShiJieFx"), c.armed);
        EXPECT_FALSE(World().isShowFx);
    }
}

TEST_F(WorldAndLawsTest, WithoutEnoughWillTheLevelButtonIsOffAndNothingIsPaid) {
    StartPlaying();
    Ui().level = 30;
    Ui().purse.Set(Currency::YiZhi, 2);  // the price at 大世界 is 3
    Frame();
    Click("MainPanel/shiJieBtn");
    EXPECT_FALSE(ButtonAt("ShiJiePanel/upLevelBtn").interactable);
    EXPECT_FALSE(Shown("ShiJiePanel/redImg"));
    Click("ShiJiePanel/upLevelBtn");
    EXPECT_EQ(Text("TextTip/Text"), "世界意志不足");
    EXPECT_EQ(Ui().wordsYiZhi, 2);
    // Calling the handler directly goes around the disabled button, so the handler has to compare
    // 2 will with the price of 3 itself.
    World().UpLevelBtn();
    EXPECT_EQ(Text("TextTip/Text"), "世界意志不足");
    EXPECT_EQ(Ui().wordsYiZhi, 2);
    EXPECT_EQ(Ui().level, 30);
}

TEST_F(WorldAndLawsTest, TheWorldScreenCountsTheWorldAndNamesTheStrongestRace) {
    StartPlaying();
    // The race a new game starts with counts as one of the three, and its 500 must lose to both
    // races at 900.
    Roster()[0]->AllZhanLi = "500";
    AddRace("妖族", "1", {}, "900");
    AddRace("兽族", "1", {}, "900");
    Click("MainPanel/shiJieBtn");
    EXPECT_EQ(Text("ShiJiePanel/zhongQunNumTxt"), "3");
    EXPECT_EQ(Text("ShiJiePanel/zuiQiangZhongZuTxt"), "妖族");  // the first of two equals
    EXPECT_EQ(Text("ShiJiePanel/kaiPiKongJianNumTxt"), "0");
}

TEST_F(WorldAndLawsTest, TheRankingSortsByPowerAndKeepsEqualsInRosterOrder) {
    StartPlaying();
    Roster()[0]->AllZhanLi = "500";
    // AddRace hands back the race held in the roster, so the two entries assigned here are what
    // the ranking later counts as "2".
    AddRace("妖族", "1", {}, "900").ownQiangZhe = {QiangZhe{{1, "甲", 1}}, QiangZhe{{1, "乙", 1}}};
    AddRace("兽族", "2", {}, "900000");
    AddRace("灵族", "2", {}, "900");
    // Index 1 is 妖族, the first race added. Its 12345 is shown in units of ten thousand with one
    // decimal, as 1.2万, just as 900000 becomes 90.0万.
    Roster()[1]->AllSum = "12345";
    Click("MainPanel/ranking");
    const char* expected[] = {"兽族", "妖族", "灵族", "人族"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(Text("RankingPanel/shenglingInfoPre_" + std::to_string(i) + "/nameTxt"), expected[i]) << i;
    EXPECT_EQ(Text("RankingPanel/shenglingInfoPre_0/zhanliTxt"), "90.0万");
    EXPECT_EQ(Text("RankingPanel/shenglingInfoPre_1/numTxt"), "1.2万位");
    EXPECT_EQ(Text("RankingPanel/shenglingInfoPre_1/qiangzheTxt"), "2");
    // Ranks count from one while the row names count from zero.
    EXPECT_EQ(Text("RankingPanel/shenglingInfoPre_3/rankTxt"), "4");
    Click("RankingPanel/closeBtn");

    // Opening the ranking again with a single race must not leave rows behind from the earlier
    // list of four.
    KeepOnlyFirstRace();
    Click("MainPanel/ranking");
    EXPECT_TRUE(Exists("RankingPanel/shenglingInfoPre_0"));
    EXPECT_FALSE(Exists("RankingPanel/shenglingInfoPre_1"));
}

TEST_F(WorldAndLawsTest, EveryRankingHeadingFitsItsColumnWithoutTouchingTheNext) {
    StartPlaying();
    Click("MainPanel/ranking");
    const Node* heading = Find("RankingPanel/Heading");
    ASSERT_NE(heading, nullptr);
    ASSERT_GT(heading->ChildCount(), 1u);
    for (std::size_t i = 0; i + 1 < heading->ChildCount(); ++i) {
        const Node* left = heading->ChildAt(i);
        const Node* right = heading->ChildAt(i + 1);
        // A CJK character is about one font size wide.
        const std::string& caption = left->Get<td::Text>()->GetText();
        // size() counts bytes, and a CJK character takes three in UTF-8, so a caption of 9 bytes
        // is 3 characters wide. A caption with Latin letters or digits would be measured too
        // narrow.
        const float wide = static_cast<float>(left->Get<td::Text>()->FontSize() * (caption.size() / 3));
        EXPECT_LE(wide, left->size.x) << caption;
        // Positions are centres, so half the width is added or taken away to get the facing edges.
        // Edges that just meet still pass.
        EXPECT_LE(left->position.x + left->size.x / 2, right->position.x - right->size.x / 2) << caption;
    }
}

TEST_F(WorldAndLawsTest, TheSortComparesWholeNumbersNotTexts) {
    std::vector<std::shared_ptr<ShengLing>> races;
    // As texts "9" would rank above "10". The largest 64-bit value next to -5 also rules out
    // comparing by subtraction, because that difference overflows.
    for (const char* power : {"9", "10", "-5", "9223372036854775807", "10"}) {
        races.push_back(std::make_shared<ShengLing>());
        races.back()->AllZhanLi = power;
    }
    // Results are matched by pointer, which tells the two 10s apart: races[1] must stay ahead of
    // races[4]. The indices only make sense while the input vector keeps its own order.
    const auto sorted = races::BubbleSort(races);
    ASSERT_EQ(sorted.size(), 5u);
    EXPECT_EQ(sorted[0], races[3]);
    EXPECT_EQ(sorted[1], races[1]);
    EXPECT_EQ(sorted[2], races[4]);
    EXPECT_EQ(sorted[3], races[0]);
    EXPECT_EQ(sorted[4], races[2]);
    EXPECT_TRUE(races::BubbleSort({}).empty());
}

TEST_F(WorldAndLawsTest, ANewSaveShowsEveryLawAtLevelOneForOneWill) {
    StartPlaying();
    // With no will at all even the lowest price of 1 is out of reach, so the buttons must be off
    // and the red dots hidden.
    Ui().purse.Set(Currency::YiZhi, 0);
    Click("MainPanel/faZeBtn");
    const char* effects[] = {"吸收灵气收益+10%", "所有生灵战力+10%", "孕育生灵时，11%机率孕育数量*2倍",
                             "生灵死亡时，11%机率进入轮回，再随机投胎"};
    for (int i = 0; i < 4; ++i) {
        const std::string entry = "FaZhePanel/FaZhePre_" + std::to_string(i);
        EXPECT_EQ(Text(entry + "/lvTxt"), "1级");
        EXPECT_EQ(Text(entry + "/descriTxt"), effects[i]);
        EXPECT_EQ(Text(entry + "/costYiZhiTxt"), "1");
        EXPECT_FALSE(ButtonAt(entry + "/upLvBtn").interactable);
        EXPECT_FALSE(Shown(entry + "/redImg"));
    }
}

TEST_F(WorldAndLawsTest, ALawPriceRisesByOneEveryTenLevels) {
    struct Case {
        int level;
        int price;
        int nextPrice;
    };
    StartPlaying();
    Click("MainPanel/faZeBtn");
    // The price is 1 + level / 10 in whole numbers: 9 gives 1, 10 and 19 give 2, and 20 gives 3.
    for (const Case c : {Case{9, 1, 2}, Case{19, 2, 3}, Case{10, 2, 2}, Case{1, 1, 1}}) {
        SCOPED_TRACE(c.level);
        Laws()[2] = c.level;
        // The price is stored apart from the level, so a level written directly needs its matching
        // price written too.
        CloneManager::instance->costYiZhi[2] = c.price;
        Ui().purse.Set(Currency::YiZhi, 5);
        Frame();
        EXPECT_TRUE(Shown("FaZhePanel/FaZhePre_2/redImg"));
        Click("FaZhePanel/FaZhePre_2/upLvBtn");
        EXPECT_EQ(Laws()[2], c.level + 1);
        EXPECT_EQ(Ui().wordsYiZhi, 5 - c.price);
        EXPECT_EQ(CloneManager::instance->costYiZhi[2], c.nextPrice);
        EXPECT_TRUE(Shown("FaZhePanel/FaZhePre_2/upLvFx"));
        Frame();
        EXPECT_EQ(Text("FaZhePanel/FaZhePre_2/lvTxt"), std::to_string(c.level + 1) + "级");
    }
    // Short of the price: refused, nothing changes.
    Ui().purse.Set(Currency::YiZhi, 0);
    dynamic_cast<FaZhePre*>(Find("FaZhePanel/FaZhePre_0")->Get<FaZhePre>())->UpLvBtn();
    EXPECT_EQ(Laws()[0], 1);
    EXPECT_EQ(Text("TextTip/Text"), "世界意志不足");
}

TEST_F(WorldAndLawsTest, ThePowerLawTakesEffectWhenTheScreenCloses) {
    StartPlaying();
    KeepOnlyFirstRace();
    // 1000 in the first slot counts as 1000 power, and the law at level 1 adds 10%, which gives
    // 1100.
    Roster()[0]->jingJieNums = {"1000", "0", "0", "0", "0", "0", "0", "0"};
    Ui().RefreshShengLingZhanLi();
    EXPECT_EQ(Roster()[0]->AllZhanLi, "1100");
    Ui().purse.Set(Currency::YiZhi, 1);
    Click("MainPanel/faZeBtn");
    Click("FaZhePanel/FaZhePre_1/upLvBtn");
    // Buying raises the law's level but leaves the stored power alone. Closing the screen
    // recalculates it with level 2, as 1000 plus 20%.
    EXPECT_EQ(Roster()[0]->AllZhanLi, "1100");
    Click("FaZhePanel/closeBtn");
    EXPECT_EQ(Roster()[0]->AllZhanLi, "1200");
    EXPECT_NE(dir.Read("MingZhong.json").find("\"liliangLv\":2"), std::string::npos);
    EXPECT_FALSE(Shown("FaZhePanel"));
}

}  // namespace
}  // namespace td::test
