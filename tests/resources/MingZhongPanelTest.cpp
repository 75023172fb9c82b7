// The seed screen and seed placement: selection, the three-second fill, the results and their shares, the
// information pop-up, and what happens to seeds nobody can win or results the player does not wait for.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"
#include "resources/MingZhongPanel.h"
#include "resources/ResourceFixture.h"
#include "resources/TouFangPanel.h"

namespace td::test {
namespace {

// lv counts from 1 while seed grades count from 0, so a seed of grade 0 is checked with C(1, ...).
// The tags come from CloneManager: tests using C pin the level chosen, the literal tags in the
// first test pin the markup.
std::string C(int lv, const std::string& s) { return CloneManager::JudgeLvDecideColor(lv, s); }
std::string R(int lv, const std::string& s) { return CloneManager::JingJieColor(lv, s); }

class MingZhongPanelTest : public ResourceFixture {
protected:
    MingZhongPanel& Open() {
        auto& panel = static_cast<MingZhongPanel&>(OpenPanel(PanelId::MingZhong));
        Frame();
        return panel;
    }
    // Seeds are credited in the order given and the entries follow it: {2, 0, 5} puts the seed of
    // grade 2 at place 0, not the lowest grade first.
    void GiveSeeds(std::initializer_list<int> grades) {
        for (int g : grades) Clone().Credit(CollectibleKind::MingZhong, g);
    }
    std::string Entry(int place) { return "MingZhongPanel/MingZhongPrefab_" + std::to_string(place); }
    bool PlaceEnabled() { return game().GetScene().Find<Button>("MingZhongPanel/touFangBtn")->interactable; }
};

TEST_F(MingZhongPanelTest, EntriesShowTheSeedsHeldWithTheirNames) {
    GiveSeeds({2, 0, 5});
    Open();
    EXPECT_EQ(Text(Entry(0) + "/mingZhongNameTxt"), "<color=#00C8FF>魂种</color>");
    EXPECT_EQ(Text(Entry(1) + "/mingZhongNameTxt"), "命源种");
    EXPECT_EQ(Text(Entry(2) + "/mingZhongNameTxt"), "<color=#FF5B00>混沌种</color>");
    EXPECT_EQ(Text("MingZhongPanel/countTxt"), "命种 3/18");
    // A seed arriving while the screen is open joins the list.
    Clone().Credit(CollectibleKind::MingZhong, 1);
    Frame();
    EXPECT_EQ(Text(Entry(3) + "/mingZhongNameTxt"), "<color=#00FF00>法源种</color>");
}

TEST_F(MingZhongPanelTest, ASaveHoldingAsManySeedsAsTheCapShowsThemAllInTheList) {
    Close();
    // The cap is the most a save can hold (more is a damaged field, see the save bounds).
    dir.Write("MingZhong.json", R"({"mingzhongLevel1":18})");
    Begin();
    Open();
    EXPECT_EQ(Text(Entry(17) + "/mingZhongNameTxt"), "命源种");
    EXPECT_EQ(Text("MingZhongPanel/countTxt"), "命种 18/18");
    // The layouts are applied by hand so that the two heights compared below belong to the list
    // with 18 entries in it. Content taller than its parent would put the last seeds outside the
    // view.
    game().GetScene().ApplyLayouts();
    Node& list = *game().GetScene().Find("MingZhongPanel/contentPos");
    EXPECT_LE(list.Find("Content")->size.y, list.size.y);  // the whole of the cap fits in the view
}

TEST_F(MingZhongPanelTest, TheInformationPopUpTellsTheLevelTierAndUseAndClosesOnAPress) {
    GiveSeeds({2});
    Open();
    Click(Entry(0) + "/mingZhongBtn");
    EXPECT_TRUE(Shown("MingZhongInfo"));
    EXPECT_EQ(Text("MingZhongInfo/roleInfoTxt"), "3级命种，天道规模[大世界]时可探索收集，可投放天道世界引起生灵争夺");
    EXPECT_EQ(Text("MingZhongInfo/roleNameTxt"), "<color=#00C8FF>魂种</color>");
    Click("MingZhongInfo/Frame");
    EXPECT_FALSE(Shown("MingZhongInfo"));
}

TEST_F(MingZhongPanelTest, ThePlaceButtonFollowsTheSelection) {
    GiveSeeds({0, 0});
    Open();
    EXPECT_FALSE(PlaceEnabled());
    Click(Entry(0) + "/isToggle");
    EXPECT_TRUE(PlaceEnabled());
    // The button and desMingZhong must move together: the second press on the same toggle has to
    // take the seed out again, or a seed the player has unmarked would still be placed.
    EXPECT_EQ(Clone().desMingZhong.size(), 1u);
    Click(Entry(0) + "/isToggle");
    EXPECT_FALSE(PlaceEnabled());
    EXPECT_TRUE(Clone().desMingZhong.empty());
}

TEST_F(MingZhongPanelTest, PlacingThreeSeedsFillsForThreeSecondsThenShowsThreeResults) {
    auto a = Race("甲族", "1", {"1000", "200", "0", "0", "0", "0", "0", "0"});
    auto b = Race("乙族", "2", {"0", "10000", "10000", "0", "0", "0", "0", "0"});
    SetRoster({a, b});
    // Places 0, 1 and 2 hold grades 0, 1 and 0, so placing them uses up both seeds of grade 0 and
    // one of grade 1; the seed at place 3 is the one left.
    GiveSeeds({0, 1, 0, 1});
    auto& panel = Open();
    for (int place : {0, 1, 2}) Click(Entry(place) + "/isToggle");
    Force({0, 1, 0});  // the three seeds go to 甲族, 乙族, 甲族
    Click("MingZhongPanel/touFangBtn");
    EXPECT_EQ(Clone().mingzhongLevelNum[0], 0);
    EXPECT_EQ(Clone().mingzhongLevelNum[1], 1);
    EXPECT_EQ(Clone().ownMingZhong.size(), 1u);
    EXPECT_TRUE(Shown("MingZhongPanel/fillPanel"));
    EXPECT_FALSE(Shown("MingZhongPanel/touFangPos"));
    EXPECT_FALSE(PlaceEnabled());
    // Two of the three seconds: the results must still be hidden. The next frame brings the sum to
    // three and swaps the fill for the results.
    Frame(1.0f, 2);
    EXPECT_FALSE(Shown("MingZhongPanel/touFangPos"));
    Frame(1.0f);
    EXPECT_FALSE(Shown("MingZhongPanel/fillPanel"));
    ASSERT_TRUE(Shown("MingZhongPanel/touFangPos"));
    ASSERT_EQ(panel.results.size(), 3u);
    EXPECT_EQ(Text("MingZhongPanel/TouFangPanel_0/titleTxt"), C(1, "甲族") + "争夺到" + C(1, "命源种"));
    // 1.5 % of 1000 beings is 15. The second win takes 1.5 % of the 985 left, 14.775, which is cut
    // to 14.
    EXPECT_EQ(Text("MingZhongPanel/TouFangPanel_0/Txt1"), "15位从 " + R(1, "凡胎境") + " 突破至 " + R(2, "筑基境"));
    EXPECT_EQ(Text("MingZhongPanel/TouFangPanel_1/titleTxt"), C(2, "乙族") + "争夺到" + C(2, "法源种"));
    // 甲族 won twice: 1000 -> 985 -> 971 in the lowest realm.
    EXPECT_EQ(a->jingJieNums[0], "971");
    EXPECT_FALSE(PlaceEnabled());

    // Results are dismissed one by one; the area goes with the last.
    Click("MingZhongPanel/TouFangPanel_2/quitBtn");
    Click("MingZhongPanel/TouFangPanel_1/quitBtn");
    EXPECT_TRUE(Shown("MingZhongPanel/touFangPos"));
    Click("MingZhongPanel/TouFangPanel_0/quitBtn");
    Frame();
    EXPECT_FALSE(Shown("MingZhongPanel/touFangPos"));
}

TEST_F(MingZhongPanelTest, ASeedPlacedWhileNoRaceLivesStaysWithThePlayer) {
    SetRoster({});
    GiveSeeds({3});
    Open();
    Click(Entry(0) + "/isToggle");
    Click("MingZhongPanel/touFangBtn");
    EXPECT_EQ(Clone().mingzhongLevelNum[3], 1);
    EXPECT_EQ(Clone().ownMingZhong.size(), 1u);
    EXPECT_FALSE(Shown("MingZhongPanel/fillPanel"));
    EXPECT_EQ(Text("TextTip/Text"), "世间暂无生灵，命种已保留");
}

TEST_F(MingZhongPanelTest, AGameClosedBeforeTheFillEndsKeepsThePlacedSeedsEffect) {
    auto a = Race("甲族", "1", {"1000", "200", "0", "0", "0", "0", "0", "0"});
    SetRoster({a});
    GiveSeeds({0});
    Open();
    Click(Entry(0) + "/isToggle");
    Force({0});
    Click("MingZhongPanel/touFangBtn");
    // One of the fill's three seconds has passed when the game closes, and the counts below come
    // from the reloaded roster, so the outcome cannot depend on the fill running out. 15 of 1000
    // move up and 3 of 200 leave the next realm: 200 + 15 - 3 = 212.
    Frame(1.0f);
    Close();
    Begin();
    ASSERT_EQ(Roster().size(), 1u);
    EXPECT_EQ(Roster()[0]->jingJieNums[0], "985");
    EXPECT_EQ(Roster()[0]->jingJieNums[1], "212");
    EXPECT_EQ(Clone().mingzhongLevelNum[0], 0);
    // Reopened: no result is left over and nothing is applied twice.
    Open();
    // Four seconds is longer than a whole fill, so a placement carried over from the earlier game
    // would have shown its results or changed the 985 by now.
    Frame(1.0f, 4);
    EXPECT_FALSE(Shown("MingZhongPanel/touFangPos"));
    EXPECT_EQ(Roster()[0]->jingJieNums[0], "985");
}

TEST_F(MingZhongPanelTest, ClosingTheScreenRecomputesTheTotals) {
    auto a = Race("甲族", "1", {"1000", "200", "0", "0", "0", "0", "0", "0"});
    SetRoster({a});
    Open();
    Click("MingZhongPanel/closeBtn");
    EXPECT_FALSE(Shown("MingZhongPanel"));
    // Race() leaves AllSum unset; the closing screen has to add up the realms, 1000 + 200.
    EXPECT_EQ(a->AllSum, "1200");
}

class TouFangPanelTest : public ResourceFixture {
protected:
    // The outcome of a seed of grade g won by `race`.
    std::unique_ptr<TouFangPanel> Place(std::shared_ptr<ShengLing> race, int g) {
        Node& parent = game().GetScene().Root().AddChild("Results");
        auto result = std::make_unique<TouFangPanel>(game().Context(), parent, "TouFangPanel_0", race, g);
        // The outcome is worked out by this call, so num1, num2 and the race's counts are final
        // when Place returns. The caller owns the panel and keeps it while reading its texts.
        result->JudgeMingZhongLv();
        return result;
    }
    static std::shared_ptr<ZhiBao> Fortune(int level, int lv) {
        return std::make_shared<ZhiBao>(ZhiBao{"紫金葫芦", "气运至宝", level, lv, "后天灵宝", 1});
    }
};

TEST_F(TouFangPanelTest, SharesAndFactorsByGrade) {
    struct Case {
        const char* what;
        int grade;
        int raceLevel;
        std::shared_ptr<ZhiBao> fortune;
        std::vector<std::string> before;
        std::int64_t num1, num2;
        std::vector<std::string> after;
    };
    // num1 leaves the seed's starting realm and num2 the one above, both cut to whole beings and
    // taken from the counts before the move. Case three: 2.5 % of 10000 is 250 and 1.25 % is 125,
    // so the middle realm ends at 10000 + 250 - 125 = 10125; counting the 250 arrivals first would
    // have made num2 128. Case two: 1.5 % of 66 is 0.99, so nobody moves. In the last case 67.5 is
    // cut to 67.
    const Case cases[] = {
        {"the worked example", 0, 1, nullptr, {"1000", "200", "7", "0", "0", "0", "0", "0"}, 15, 3,
         {"985", "212", "10", "0", "0", "0", "0", "0"}},
        {"0.99 of a being moves nobody", 0, 1, nullptr, {"66", "0", "0", "0", "0", "0", "0", "0"}, 0, 0,
         {"66", "0", "0", "0", "0", "0", "0", "0"}},
        {"a 虚空种 with a fortune treasure", 4, 1, Fortune(1, 1), {"0", "0", "0", "0", "10000", "10000", "0", "0"},
         250, 125, {"0", "0", "0", "0", "9750", "10125", "125", "0"}},
        {"a 混沌种 halves and quarters", 5, 5, nullptr, {"0", "0", "0", "0", "0", "10000", "10000", "0"}, 135, 67,
         {"0", "0", "0", "0", "0", "9865", "10068", "67"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto race = Race("甲族", "1", c.before, c.raceLevel);
        race->qiyunZhiBao = c.fortune;
        auto result = Place(race, c.grade);
        EXPECT_EQ(result->num1, c.num1);
        EXPECT_EQ(result->num2, c.num2);
        EXPECT_EQ(race->jingJieNums, c.after);
    }
}

TEST_F(TouFangPanelTest, TextsNameTheRaceTheSeedAndTheRealms) {
    auto race = Race("龙族", "4", {"0", "0", "0", "0", "20000", "0", "0", "0"});
    auto result = Place(race, 4);
    EXPECT_EQ(Text("Results/TouFangPanel_0/titleTxt"), C(4, "龙族") + "争夺到" + C(5, "虚空种"));
    // Without a treasure grade 4 moves 1.5 % here, 300 of 20000; the fortune treasure in the table
    // above raises the same grade to 2.5 %.
    EXPECT_EQ(Text("Results/TouFangPanel_0/Txt1"), "300位从 " + R(5, "天仙境") + " 突破至 " + R(6, "真仙境"));
    EXPECT_EQ(Text("Results/TouFangPanel_0/Txt2"), "无生灵突破");  // nobody in 真仙境 to move up
    EXPECT_EQ(result->mingzhongName, "<color=#FFC700>虚空种</color>");
}

TEST_F(TouFangPanelTest, AFortuneTreasureOfLevelZeroIsTakenAndGivesNothing) {
    auto race = Race("甲族", "1", {"1000", "0", "0", "0", "0", "0", "0", "0"});
    // The edge is lv 0: the treasure is removed from the race and the share stays at 1.5 % of 1000
    // = 15, the same as with no treasure, although its level is 3.
    race->qiyunZhiBao = Fortune(3, 0);
    auto result = Place(race, 0);
    EXPECT_EQ(race->qiyunZhiBao, nullptr);
    EXPECT_EQ(result->num1, 15);
}

TEST_F(TouFangPanelTest, TheOutcomeIsAppliedOnce) {
    auto race = Race("甲族", "1", {"1000", "0", "0", "0", "0", "0", "0", "0"});
    auto result = Place(race, 0);
    // Place has already judged the seed once. A second share of 985 would be 14 and leave 971, so
    // an unchanged 985 shows that the repeat did nothing.
    result->JudgeMingZhongLv();
    EXPECT_EQ(race->jingJieNums[0], "985");
}

}  // namespace
}  // namespace td::test
