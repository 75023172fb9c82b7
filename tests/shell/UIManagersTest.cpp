// Combat power, the world tier, the floating tip and the guide's button locks.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "state/AllData.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Gives a test a running game whose saves are already read. The test then writes to the live
// singletons and calls a refresh or runs a frame, because a changed count or level reaches the
// totals and the screen only through those.
class UIManagersTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        // Three frames let the start-up reads finish, so the roster a test edits is the loaded one
        // and is not replaced later by a read still under way.
        Frame(1.0f / 60, 3);
    }
    // Returns a reference into the live roster, so a refresh writes its results straight into the
    // object the test holds.
    ShengLing& OnlyRace(std::vector<std::string> counts) {
        auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        // Keeps the first race and drops the rest. One must already be there: growing an empty
        // list would add a null pointer, which the next line dereferences.
        roster.resize(1);
        roster[0]->jingJieNums = std::move(counts);
        return *roster[0];
    }
};

TEST_F(UIManagersTest, CombatPowerIsRealmWeightedAndRaisedByEveryBonus) {
    UIManagers& ui = *UIManagers::instance;
    // A realm's weight doubles with its index, reaching 128 at index 7, so the power is 100 x 1 +
    // 10 x 128 = 1380. The head count is unweighted: 100 + 10 = 110.
    ShengLing& race = OnlyRace({"100", "0", "0", "0", "0", "0", "0", "10"});
    CloneManager::instance->fazheLv[1] = 0;
    ui.RefreshShengLingZhanLi();
    EXPECT_EQ(race.AllZhanLi, "1380");
    EXPECT_EQ(race.AllSum, "110");

    race.ownQiangZhe.push_back(QiangZhe{{1, "剑仙", 20}});
    // The champion's 20 and the law's 10 are added up before they are applied: 1380 x 130 / 100 =
    // 1794. Applying them one after the other would give about 1821.
    CloneManager::instance->fazheLv[1] = 1;
    ui.RefreshShengLingZhanLi();
    EXPECT_EQ(race.AllZhanLi, "1794");  // p = 30

    // Champion and law go back to nothing, so the treasure is the only bonus left in the next sum.
    race.ownQiangZhe.clear();
    CloneManager::instance->fazheLv[1] = 0;
    race.fuzeZhiBao = std::make_shared<ZhiBao>(ZhiBao{"太极图", "赐福至宝", 2, 3, "后天至宝", 0});
    ui.RefreshShengLingZhanLi();
    // The treasure is worth 23 %, and integer division drops the fraction: 31740 / 100 = 317, for
    // a power of 1697.
    EXPECT_EQ(race.AllZhanLi, std::to_string(1380 + 1380 * 23 / 100));
    // With one race in the roster, the world's totals must equal that race's own.
    EXPECT_EQ(ui.zhanLi, 1380 + 1380 * 23 / 100);
    EXPECT_EQ(ui.allSum, 110);
}

TEST_F(UIManagersTest, TotalsAddEveryRaceAndNegativeCountsAreClearedAtStart) {
    JsonManager::instance->Init("妖族", 1, "1");
    auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    roster[0]->jingJieNums = {"-5", "3", "0", "0", "0", "0", "0", "0"};
    UIManagers& ui = *UIManagers::instance;
    // The clearing has to run before the totals are taken, so that the first realm counts as 0 and
    // not as -5.
    ui.RefreshSlJJNum();
    EXPECT_EQ(roster[0]->jingJieNums[0], "0");
    ui.RefreshShengLingZhanLi();
    // 3 x 2 with the law 力量 at level 1 (+10 %), and the new race's 10000.
    EXPECT_EQ(ui.zhanLi, 6 + 10000 + 1000);
    // Bonuses raise power but never the head count, so the heads are 3 + 10000. In the power, 10 %
    // of 6 is less than one and is lost to truncation.
    EXPECT_EQ(ui.allSum, 3 + 10000);
}

TEST_F(UIManagersTest, WorldTierFollowsTheWorldLevel) {
    const struct {
        int level;
        const char* world;
        int next;
        int tier;
    } cases[] = {{9, "小世界", 10, 0},   {10, "中世界", 25, 1},   {24, "中世界", 25, 1}, {25, "大世界", 45, 2},
                 {69, "小千世界", 70, 3}, {70, "中千世界", 100, 4}, {100, "大千世界", 100, 5}};
    // The rows must stay in rising order. Level 9 still shows the starting world, and since levels
    // below 10 change nothing, that row would fail if it came after a higher one.
    for (const auto& c : cases) {
        UIManagers::instance->level = c.level;
        // The tier is worked out during a frame, not when the level is assigned.
        Frame();
        EXPECT_EQ(AllData::instance->world, c.world) << c.level;
        EXPECT_EQ(AllData::instance->firstLeveL, c.next) << c.level;
        EXPECT_EQ(AllData::instance->worldLevel, c.tier) << c.level;
        EXPECT_EQ(CloneManager::instance->shijieType, c.tier) << c.level;
    }
    // Going back below 10 changes nothing.
    UIManagers::instance->level = 3;
    Frame();
    EXPECT_EQ(AllData::instance->world, "大千世界");
}

TEST_F(UIManagersTest, ATipIsReadableForAboutTwoSecondsAndANewOneStartsAfresh) {
    UIManagers::instance->TipShow("灵气不足");
    Frame();
    EXPECT_TRUE(Shown("TextTip"));
    EXPECT_EQ(Text("TextTip/Text"), "灵气不足");
    Frame(0.5f, 2);  // 1 s: shrinking begins
    EXPECT_TRUE(Shown("TextTip"));
    UIManagers::instance->TipShow("恭喜获得40个本源");
    // The first tip is now 2.5 s old, past its own end, while the second is only 1.5 s old. A hide
    // left over from the first would already have closed it.
    Frame(0.5f, 3);  // 1.5 s after the second tip
    EXPECT_TRUE(Shown("TextTip")) << "the first tip's hide must not cut the second short";
    EXPECT_EQ(Text("TextTip/Text"), "恭喜获得40个本源");
    // This brings the second tip to 2.5 s, beyond the two seconds or so it stays up.
    Frame(0.5f, 2);
    EXPECT_FALSE(Shown("TextTip"));
}

TEST_F(UIManagersTest, GuideLocksLeaveOnlyTheChosenButton) {
    RedImgManager& red = *RedImgManager::instance;
    std::vector<std::unique_ptr<Button>> buttons(5);
    // The list holds raw pointers and the test's buttons die with this function, so the game's own
    // list is kept here and put back at the end, before the fixture is torn down.
    std::vector<Button*> saved = red.mainBtns;
    red.mainBtns.clear();
    for (auto& b : buttons) {
        b = std::make_unique<Button>();
        red.mainBtns.push_back(b.get());
    }
    red.ShowSSBtn(2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(buttons[i]->interactable, i == 2);
    // No button has index -1, so this locks them all.
    red.ShowSSBtn(-1);
    for (auto& b : buttons) EXPECT_FALSE(b->interactable);
    red.ShowAllBtn();
    for (auto& b : buttons) EXPECT_TRUE(b->interactable);
    red.mainBtns = saved;
}

// Six grades of four make 24 pictures: index 0 opens the first grade, 4 the second, and 23 closes
// the last. An index outside that range, on either side, gives a picture with an empty glyph.
TEST_F(UIManagersTest, RacePicturesFollowTheRaceTableFourAGrade) {
    UIManagers& ui = *UIManagers::instance;
    EXPECT_EQ(ui.RaceImage(0).glyph, "人");
    EXPECT_EQ(ui.RaceImage(0).fill, Color::Rgb(0xFFFFFF));
    EXPECT_EQ(ui.RaceImage(4).glyph, "灵");
    EXPECT_EQ(ui.RaceImage(4).fill, Color::Rgb(0x00FF00));
    EXPECT_EQ(ui.RaceImage(23).fill, Color::Rgb(0xFF5B00));
    EXPECT_EQ(ui.allimage.size(), 24u);
    EXPECT_EQ(ui.RaceImage(24).glyph, "");
    EXPECT_EQ(ui.RaceImage(-1).glyph, "");
}

TEST_F(UIManagersTest, ColourTagsByGradeAndByRealm) {
    EXPECT_EQ(CloneManager::JudgeLvDecideColor(3, "巫族"), "<color=#00C8FF>巫族</color>");
    // A grade without a colour returns the bare name, with no empty tag around it; realm 0 below
    // behaves the same way.
    EXPECT_EQ(CloneManager::JudgeLvDecideColor(7, "巫族"), "巫族");
    EXPECT_EQ(CloneManager::JingJieColor(8, "大罗巅峰"), "<color=#C53100>大罗巅峰</color>");
    EXPECT_EQ(CloneManager::JingJieColor(0, "凡胎境"), "凡胎境");
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

// The start-up repair and totals once the saves are in, whatever order they are read in, and the top bar on the
// very frame the loading bar hands over.
class StartTotalsTest : public GameFixture {};

TEST_F(StartTotalsTest, TheTopBarAgreesWithTheRacesFromTheFirstFrameItIsShown) {
    for (ReadOrder order : {ReadOrder::Requested, ReadOrder::Reversed, ReadOrder::Shuffled}) {
        SCOPED_TRACE(static_cast<int>(order));
        // The stored power of 5, like the race's 1 below, disagrees with the counts, so the checks
        // can pass only if both are worked out again after loading.
        dir.Write("AllDate.json",
                  R"({"LingQi":"34567","ZhanLi":"5","LiangJie":12.0,"Worlds":3,"BenYuan":"40","LeveL":2,)"
                  R"("KongJian":0,"ZhiBaoSum":0})");
        // Both files are written again on every pass, because closing the game at the end of the
        // previous one has saved the repaired values over them.
        dir.Write("AllShengLing.json",
                  R"({"ShengLingList":[{"name":"妖族","lvName":"1","jingJieNums":["100","-5","0","0","0","0","0","10"],)"
                  R"("AllZhanLi":"1","AllSum":"1"},{"name":"人族","lvName":"1",)"
                  R"("jingJieNums":["2000","0","0","0","0","0","0","0"]}]})");
        Start(7, order);
        // Up to the frame on which the main screen appears, and not one frame more.
        for (int i = 0; i < 600 && !Shown("MainPanel"); ++i) Frame();
        ASSERT_TRUE(Shown("MainPanel"));
        const UIManagers& ui = *UIManagers::instance;
        const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        ASSERT_EQ(roster.size(), 2u);
        EXPECT_EQ(roster[0]->jingJieNums[1], "0") << "a stored negative count is cleared";
        std::int64_t sum = 0;
        for (const auto& race : roster) sum += ParseDecimal(race->AllZhanLi);
        EXPECT_EQ(ui.zhanLi, sum);
        // 100 + 10 x 128 and 2000, each raised 10 % by the law of strength at level 1.
        EXPECT_EQ(sum, 1518 + 2200);
        EXPECT_EQ(Text("MainPanel/zhanLiTxt"), UIManagers::FormatWan(sum, true));
        // Amounts in units of 万 (10000) are cut, not rounded, to one decimal: 34567 is 3.4567万 and
        // shows as 3.4.
        EXPECT_EQ(Text("MainPanel/lingQiTxt"), "3.4万");
        EXPECT_EQ(Text("MainPanel/benYuanTxt"), "40");
        EXPECT_EQ(Text("MainPanel/shiJieYiZhiTxt"), "3");
        // The game is closed before the files are read, so they hold what it saved: the count of
        // -5 as 0 and the recomputed power.
        Close();
        EXPECT_NE(dir.Read("AllShengLing.json").find(R"("jingJieNums":["100","0",)"), std::string::npos);
        EXPECT_NE(dir.Read("AllDate.json").find(R"("ZhanLi":")" + std::to_string(sum) + "\""), std::string::npos);
    }
}

TEST_F(StartTotalsTest, TheTopBarShowsNoValueBeforeItsRecordIsRead) {
    Start();
    auto* main = static_cast<Screen*>(MainPanel::instance);
    main->Show();  // shown before any read completed
    // An unread value stays blank; it does not show a 0 that the player could take for real.
    EXPECT_EQ(Text("MainPanel/lingQiTxt"), "");
    EXPECT_EQ(Text("MainPanel/zhanLiTxt"), "");
    Frame(1.0f / 60, 3);
    EXPECT_EQ(Text("MainPanel/lingQiTxt"), "2000");
    EXPECT_EQ(Text("MainPanel/zhanLiTxt"), "1.1万");
}

}  // namespace
}  // namespace td::test
