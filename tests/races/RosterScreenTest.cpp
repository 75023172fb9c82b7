// The roster screen and the race inspection: grade tabs, entries, the way into inspection, level-up, the realm
// chances, the four lists and their detail pop-up, the treasure icons, the closing paths and the key O.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "races/ChaKanPanel.h"
#include "RaceFixture.h"

namespace td::test {
namespace {

// Walks through the roster screen and the race inspection opened from it. The helpers open the
// roster, then inspect an entry of the tab on show; the tests change the race or the purse in
// memory and run a frame, after which the screens show the new values. Closing either screen
// recomputes the totals and saves, so the tests read derived numbers and files only after a close.
// The inspection lies over the roster, which stays shown beneath it.
class RosterScreenTest : public RaceFixture {
protected:
    void OpenRoster() {
        Click("MainPanel/shengLingBtn");
        ASSERT_TRUE(Shown("ShengLingPanel"));
    }
    // Opens the inspection of the entry at place `i` of the shown tab.
    void Inspect(int i = 0) {
        Click("ShengLingPanel/HumanPic_" + std::to_string(i));
        ASSERT_TRUE(Shown("ChaKanPanel"));
        // Gives the inspection a frame to fill its texts before a test reads them.
        Frame();
    }
    // Counts the entries that will remain. A removed entry can still hang under the content node
    // while its destruction is pending, so it is left out.
    std::size_t Entries(const char* list) {
        std::size_t n = 0;
        Node* content = Find(std::string("ShengLingPanel/") + list + "/List/Content");
        for (const auto& c : content->Children()) n += c->PendingDestroy() ? 0 : 1;
        return n;
    }
    // Removes colour tags so that names compare as plain text: in "<b>x", positions 0 to 2 are
    // erased and "x" remains.
    static std::string Strip(std::string s) {
        for (std::size_t at; (at = s.find('<')) != std::string::npos;) s.erase(at, s.find('>', at) - at + 1);
        return s;
    }
    Button& UpLv() { return *Find("ChaKanPanel/upLvBtn")->Get<Button>(); }
};

TEST_F(RosterScreenTest, EachTabListsOnlyTheRacesOfItsGradeInRosterOrder) {
    StartPlaying();
    AddRace("灵族", "2");
    AddRace("妖族", "1");
    AddRace("巫族", "3");
    AddRace("无名族", "1");  // a name of no grade is listed nowhere
    OpenRoster();
    // The grade comes from the name and not from the stored number, which is why 无名族 is missing
    // although it was added as grade 1.
    EXPECT_EQ(Entries("puTongPos"), 2u);
    EXPECT_EQ(Strip(Text("ShengLingPanel/puTongPos/HumanPic_0/nameTxt")), "人族");
    EXPECT_EQ(Strip(Text("ShengLingPanel/puTongPos/HumanPic_1/nameTxt")), "妖族");
    EXPECT_TRUE(Shown("ShengLingPanel/puTongPos"));
    EXPECT_FALSE(Shown("ShengLingPanel/qiangdaPos"));

    Click("ShengLingPanel/qiangDaBtn");
    // Switching tabs empties the list being left, so entries of two tabs do not exist side by
    // side.
    EXPECT_EQ(Entries("puTongPos"), 0u);
    EXPECT_EQ(Entries("qiangdaPos"), 1u);
    EXPECT_EQ(Strip(Text("ShengLingPanel/qiangdaPos/HumanPic_0/nameTxt")), "巫族");
    EXPECT_TRUE(Shown("ShengLingPanel/qiangdaPos"));
    EXPECT_FALSE(Shown("ShengLingPanel/puTongPos"));

    Click("ShengLingPanel/puTongBtn");
    EXPECT_EQ(Entries("qiangdaPos"), 0u);
    EXPECT_EQ(Entries("puTongPos"), 2u);
    Click("ShengLingPanel/chaoTuoBtn");
    EXPECT_EQ(Entries("chaoTuoPos"), 0u);
    EXPECT_EQ(Text("ShengLingPanel/chaoTuoPos/EmptyTxt"), "此品阶尚无生灵");
}

TEST_F(RosterScreenTest, AnEntryShowsTheLiveValuesOfItsRace) {
    StartPlaying();
    ShengLing& race = *Roster()[0];
    race.AllSum = "12345";
    race.AllZhanLi = "250000000";
    race.LeveL = 3;
    OpenRoster();
    // Large numbers are shortened to one decimal: 12345 is 1.2345 times 万 and shows as 1.2, while
    // 250000000 is exactly 2.5 times 亿.
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_0/roleNumTxt"), "1.2万位");
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_0/sumZhanLiTxt"), "2.5亿");
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_0/levelTxt"), "3");
    race.LeveL = 4;
    // One frame is enough for an open entry to pick up a changed race; the roster need not be
    // reopened.
    Frame();
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_0/levelTxt"), "4");
}

TEST_F(RosterScreenTest, TheKeyOAddsAHundredWorldWillOnlyWhileTheRosterIsShown) {
    StartPlaying();
    Ui().purse.Set(Currency::YiZhi, 5);
    game().GetScene().Queue({InputKind::Key, {}, 'o'});
    Frame();
    // The first press came while the main screen was up, so the 5 is untouched; the second one,
    // made in the roster, gives 5 + 100.
    EXPECT_EQ(Ui().wordsYiZhi, 5);
    OpenRoster();
    game().GetScene().Queue({InputKind::Key, {}, 'o'});
    Frame();
    EXPECT_EQ(Ui().wordsYiZhi, 105);
}

TEST_F(RosterScreenTest, ClosingEitherScreenRecomputesAndSaves) {
    StartPlaying();
    Ui().purse.Set(Currency::BenYuan, 100);
    Roster()[0]->jingJieNums = {"100", "0", "0", "0", "0", "0", "0", "10"};
    OpenRoster();
    Inspect();
    // Costs 10 for a grade 1 race, which is why 90 of the 100 origin is found in the save below.
    Click("ChaKanPanel/upLvBtn");
    Click("ChaKanPanel/closeIn");
    EXPECT_FALSE(Shown("ChaKanPanel"));
    EXPECT_TRUE(Shown("ShengLingPanel"));
    EXPECT_EQ(Roster()[0]->AllZhanLi, "1518");  // 1380 and the power law's 10 %
    EXPECT_NE(dir.Read("AllShengLing.json").find("\"LeveL\":2"), std::string::npos);
    EXPECT_NE(dir.Read("AllDate.json").find("\"BenYuan\":\"90\""), std::string::npos);
    // Changed behind the screen's back, so a total of 200 + 10 = 210 can only come from the
    // recomputation on closing.
    Roster()[0]->jingJieNums[0] = "200";
    Click("ShengLingPanel/closeBtn");
    EXPECT_FALSE(Shown("ShengLingPanel"));
    EXPECT_EQ(Roster()[0]->AllSum, "210");
    EXPECT_NE(dir.Read("AllShengLing.json").find("\"AllSum\":\"210\""), std::string::npos);
}

TEST_F(RosterScreenTest, LevelUpCostsTenTimesTheGradeAndStopsAtFive) {
    StartPlaying();
    KeepOnlyFirstRace();
    ShengLing& race = *Roster()[0];
    // Only the stored grade changes. The tabs go by name, so this race stays in the first tab and
    // 巫族 is entry 0 of the third-grade tab.
    race.lvName = "3";
    AddRace("巫族", "3");
    Click("MainPanel/shengLingBtn");
    Click("ShengLingPanel/qiangDaBtn");
    Inspect();
    ShengLing& wu = *Roster()[1];
    // 29 origin: the price is 30, no red dot, and the tap is refused.
    Ui().purse.Set(Currency::BenYuan, 29);
    // The price, the red dot and the button's state are refreshed by the frame, so one must run
    // after the purse or level is changed.
    Frame();
    EXPECT_EQ(Text("ChaKanPanel/costUplvTxt"), "30");
    EXPECT_FALSE(Shown("ChaKanPanel/redImg"));
    Click("ChaKanPanel/upLvBtn");
    EXPECT_EQ(Text("TextTip/Text"), "本源不足");
    EXPECT_EQ(Ui().benYuan, 29);
    EXPECT_EQ(wu.LeveL, 1);
    // 30 origin: the red dot, then one level for all of it.
    Ui().purse.Set(Currency::BenYuan, 30);
    Frame();
    EXPECT_TRUE(Shown("ChaKanPanel/redImg"));
    Click("ChaKanPanel/upLvBtn");
    EXPECT_EQ(Ui().benYuan, 0);
    EXPECT_EQ(wu.LeveL, 2);
    EXPECT_TRUE(Shown("ChaKanPanel/upLvFx"));
    // At level 5 the button is spent whatever the origin.
    wu.LeveL = 5;
    Ui().purse.Set(Currency::BenYuan, 1000);
    Frame();
    EXPECT_FALSE(Shown("ChaKanPanel/redImg"));
    EXPECT_FALSE(UpLv().interactable);
    EXPECT_EQ(Text("ChaKanPanel/upLvBtn/Text"), "已满级");
    // Even with the button disabled, a tap is answered with the tip and takes no origin.
    Click("ChaKanPanel/upLvBtn");
    EXPECT_EQ(Text("TextTip/Text"), "已满级");
    EXPECT_EQ(Ui().benYuan, 1000);
    EXPECT_EQ(wu.LeveL, 5);
}

TEST_F(RosterScreenTest, TheOverviewShowsEveryRealmAndItsBreakThroughChance) {
    struct Case {
        int level;
        const char* low;
        const char* fifth;
        const char* sixth;
        const char* seventh;
    };
    StartPlaying();
    Roster()[0]->jingJieNums = {"12345", "0", "0", "0", "0", "0", "0", "7"};
    OpenRoster();
    Inspect();
    // Each level above 1 adds 0.3 points to the base of 1.5, so level 3 has 1.5 + 0.6 = 2.1. Index
    // 5 shows half of that, index 6 a quarter and index 7 a sixth: 1.05, 0.525 and 0.35.
    for (const Case c : {Case{1, "1.5%", "0.75%", "0.375%", "0.25%"}, Case{3, "2.1%", "1.05%", "0.525%", "0.35%"}}) {
        SCOPED_TRACE(c.level);
        Roster()[0]->LeveL = c.level;
        Frame();
        for (int k = 0; k <= 4; ++k) EXPECT_EQ(Text("ChaKanPanel/tupoRandoms_" + std::to_string(k)), c.low) << k;
        EXPECT_EQ(Text("ChaKanPanel/tupoRandoms_5"), c.fifth);
        EXPECT_EQ(Text("ChaKanPanel/tupoRandoms_6"), c.sixth);
        EXPECT_EQ(Text("ChaKanPanel/tupoRandoms_7"), c.seventh);
    }
    EXPECT_EQ(Text("ChaKanPanel/jingjieNums_0"), "1.2万位");
    EXPECT_EQ(Text("ChaKanPanel/jingjieNums_7"), "7位");
    EXPECT_EQ(Strip(Text("ChaKanPanel/names")), "人族");
    EXPECT_EQ(Text("ChaKanPanel/level"), "3");
}

TEST_F(RosterScreenTest, AListTabListsTheHighestGradeFirstAndItsDetailClosesOnTheNextTap) {
    StartPlaying();
    ShengLing& race = *Roster()[0];
    // Each champion is given as grade, name and power bonus. Two share grade 2, to show that equal
    // grades keep their order.
    race.ownQiangZhe = {QiangZhe{{2, "甲", 3}}, QiangZhe{{6, "乙", 20}}, QiangZhe{{2, "丙", 4}}, QiangZhe{{9, "丁", 1}}};
    OpenRoster();
    Inspect();
    Click("ChaKanPanel/infoBtns_1");
    EXPECT_TRUE(Shown("ChaKanPanel/allTag_0"));
    EXPECT_FALSE(Shown("ChaKanPanel/AllScoller_0"));
    // An item of a grade outside 1 to 6 is counted in the banner but gets no entry.
    EXPECT_EQ(Text("ChaKanPanel/allTagTxt_0"), "共4位强者，本族所有生灵战力+28%");
    EXPECT_EQ(Strip(Text("ChaKanPanel/qiangzheContent/shenglingTxtPre_0/txtBtn/nameTxt")), "乙");
    EXPECT_EQ(Strip(Text("ChaKanPanel/qiangzheContent/shenglingTxtPre_1/txtBtn/nameTxt")), "甲");
    EXPECT_EQ(Strip(Text("ChaKanPanel/qiangzheContent/shenglingTxtPre_2/txtBtn/nameTxt")), "丙");
    EXPECT_FALSE(Exists("ChaKanPanel/qiangzheContent/shenglingTxtPre_3"));

    // Place 1 in the sorted list is 甲, although it comes first in the race's own list; the detail
    // must follow the entry tapped.
    Click("ChaKanPanel/qiangzheContent/shenglingTxtPre_1/txtBtn");
    ASSERT_TRUE(Shown("ChaKanPanel/infoPanel"));
    EXPECT_EQ(Strip(Text("ChaKanPanel/infoPanel/nameTxt")), "甲");
    EXPECT_EQ(Strip(Text("ChaKanPanel/infoPanel/shenglingNameTxt")), "人族");
    EXPECT_EQ(Text("ChaKanPanel/infoPanel/effectTxt"), "所有生灵战力+3%");
    Click("ChaKanPanel/infoPanel/Frame");
    EXPECT_FALSE(Shown("ChaKanPanel/infoPanel"));
    // A press far from the pop-up closes it too, and reaches nothing beneath.
    Click("ChaKanPanel/qiangzheContent/shenglingTxtPre_0/txtBtn");
    ASSERT_TRUE(Shown("ChaKanPanel/infoPanel"));
    // Sends a raw press and release at a bare position, since no particular node is the target.
    game().GetScene().Queue({InputKind::PointerDown, {30, 1250}, 0});
    game().GetScene().Queue({InputKind::PointerUp, {30, 1250}, 0});
    Frame();
    EXPECT_FALSE(Shown("ChaKanPanel/infoPanel"));
    EXPECT_TRUE(Shown("ChaKanPanel"));

    // Another tab empties this one; the bloodlines of a race with none list nothing.
    Click("ChaKanPanel/infoBtns_4");
    Frame();
    EXPECT_FALSE(Exists("ChaKanPanel/qiangzheContent/shenglingTxtPre_0"));
    EXPECT_EQ(Text("ChaKanPanel/allTagTxt_3"), "共0种血脉，本族所有生灵战力+0%");
    Click("ChaKanPanel/infoBtns_0");
    EXPECT_TRUE(Shown("ChaKanPanel/AllScoller_0"));
    EXPECT_FALSE(Shown("ChaKanPanel/allTag_3"));
}

TEST_F(RosterScreenTest, TreasureIconsShowOnlyLivingTreasuresAndAWornOutOneIsLost) {
    StartPlaying();
    ShengLing& race = *Roster()[0];
    race.fuzeZhiBao = std::make_shared<ZhiBao>();
    race.fuzeZhiBao->lv = 2;
    race.qiyunZhiBao = std::make_shared<ZhiBao>();
    race.qiyunZhiBao->lv = 0;
    OpenRoster();
    Inspect();
    EXPECT_TRUE(Shown("ChaKanPanel/fuzeImg"));
    EXPECT_FALSE(Shown("ChaKanPanel/qiyunImg"));
    // Opening the inspection does more than hide the icon: a treasure with lv 0 is taken from the
    // race itself.
    EXPECT_EQ(race.qiyunZhiBao, nullptr);
    EXPECT_NE(race.fuzeZhiBao, nullptr);
}

TEST_F(RosterScreenTest, OddRecordsNeverBreakTheScreens) {
    StartPlaying();
    Ui().purse.Set(Currency::BenYuan, 1000);
    ShengLing& odd = AddRace("人族", "7");  // a grade outside 1 to 6, under a name of grade 1
    // Replaces the usual eight counts with three: the largest 64-bit value, a text that is no
    // number and a negative one. The text is shown as 0.
    odd.jingJieNums = {"9223372036854775807", "x", "-3"};
    odd.picNumber = 99;
    OpenRoster();
    EXPECT_EQ(Entries("puTongPos"), 2u);
    Inspect(1);
    Frame();
    EXPECT_EQ(Text("ChaKanPanel/jingjieNums_1"), "0位");
    // No price is known for the grade: the race cannot be levelled and nothing is paid.
    EXPECT_FALSE(UpLv().interactable);
    Click("ChaKanPanel/upLvBtn");
    EXPECT_EQ(Ui().benYuan, 1000);
    EXPECT_EQ(odd.LeveL, 1);
    // Closing both screens runs the recomputation and the save on the odd counts too.
    Click("ChaKanPanel/closeIn");
    Click("ShengLingPanel/closeBtn");
    EXPECT_FALSE(Shown("ShengLingPanel"));
}

TEST_F(RosterScreenTest, TheInspectionOpensOnItsOwnOverTheRoster) {
    StartPlaying();
    Screen& inspection = *game().World().FindScreen("ChaKanPanel");
    // Shown directly, with no entry tapped first: the roster opens beneath it and the first race
    // is the one inspected.
    inspection.Show();
    Frame();
    EXPECT_TRUE(Shown("ShengLingPanel"));
    EXPECT_TRUE(Shown("ChaKanPanel"));
    EXPECT_EQ(Strip(Text("ChaKanPanel/names")), "人族");
}

TEST_F(RosterScreenTest, AHugeTabBuildsOnlyTheEntriesOnScreenAndReachesItsLastRace) {
    StartPlaying();
    // A damaged save: two thousand races under the names of grade 1, told apart by their level.
    const char* names[] = {"妖族", "兽族", "草木族"};
    // The starting race holds index 0, so the race added in round i has both roster index i and
    // level i, and the level text identifies an entry.
    for (int i = 1; i <= 2000; ++i) AddRace(names[i % 3], "1").LeveL = i;
    OpenRoster();
    // The tab has 2001 races, but nodes exist only for the visible part of the list.
    EXPECT_LE(Entries("puTongPos"), 10u);
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_1/levelTxt"), "1");
    auto* list = Find("ShengLingPanel/puTongPos/List")->Get<ScrollList>();
    // Far more than the list's length, so the scroll has to stop at the end with the last race in
    // view.
    list->Scroll(-1e9f);
    Frame();
    EXPECT_LE(Entries("puTongPos"), 10u);
    EXPECT_FALSE(Exists("ShengLingPanel/HumanPic_0"));
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_2000/levelTxt"), "2000");
    Click("ShengLingPanel/HumanPic_2000");
    ASSERT_TRUE(Shown("ChaKanPanel"));
    // Compares pointers: the inspection holds the very race object of the roster, so changes made
    // there reach the saved one.
    EXPECT_EQ(game().World().FindScreen<ChaKanPanel>("ChaKanPanel")->shengling, Roster()[2000]);
    // A race that changes while its entry is on screen shows the change.
    Roster()[1999]->LeveL = 5;
    Frame();
    EXPECT_EQ(Text("ShengLingPanel/HumanPic_1999/levelTxt"), "5");
}

}  // namespace
}  // namespace td::test
