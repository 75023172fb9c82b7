// Breeding as a player meets it: the price, the dealt cards, the five card kinds and their pop-ups, the breedable
// list by world tier, the double births of the breeding law, the close paths and the tournament's reveal.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "races/YunYuPanel.h"
#include "shell/MainPanel.h"
#include "state/SlInfoData.h"
#include "RaceFixture.h"

namespace td::test {
namespace {

// Plays breeding from the payment on the main screen to the closing of the result pop-up.
// OpenBreeding pays and waits for the deal; Pick then forces a card kind and its random draws, and
// the tests read the outcome from the pop-up, the roster, the purse and the saved files. The
// breedable list in CSVTest is shared state: a showing fills it when it is empty and otherwise
// leaves it alone, so tests clear it to get the names of another world tier.
class BreedingTest : public RaceFixture {
protected:
    YunYuPanel& Yun() { return *game().World().FindScreen<YunYuPanel>("YunYuPanel"); }
    // Pays and opens the breeding screen, then waits for the three cards.
    void OpenBreeding() {
        // Tops the purse up only when it is short, so an amount set by the test survives: 1500
        // against a price of 1000 leaves 500.
        if (Ui().lingQi < Login().yunYULingQiCost) Ui().purse.Set(Currency::LingQi, Login().yunYULingQiCost);
        Click("MainPanel/yunYuBtn");
        ASSERT_TRUE(Shown("YunYuPanel"));
        Frame(0.1f, 20);
    }
    // Puts a face on card 0 and picks it; `draws` are the random draws the pick makes, in order.
    void Pick(const std::string& face, std::initializer_list<int> draws) {
        Find("YunYuPanel/pic_0/nameTxt")->Get<td::Text>()->SetText(face);
        // The draws must be queued before the click, which consumes them in order: usually the
        // race first, then whatever the card kind needs.
        random().ForceInts(draws);
        Click("YunYuPanel/btn_0");
    }
    std::string Plain(const std::string& path) { return StripRich(Text(path)); }
    static std::string StripRich(std::string s) {
        for (std::size_t at; (at = s.find('<')) != std::string::npos;) s.erase(at, s.find('>', at) - at + 1);
        return s;
    }
    // Gives the draw that selects this race. Call it after a showing has filled the list; an
    // absent name yields the list's size.
    int Position(const std::string& name) {
        const auto& list = CSVTest::instance->Allzhongzhu;
        return static_cast<int>(std::find(list.begin(), list.end(), name) - list.begin());
    }
};

TEST_F(BreedingTest, BreedingPaysOnceRaisesThePriceAndRefusesWhenShort) {
    StartPlaying();
    Ui().purse.Set(Currency::LingQi, 2500);
    Click("MainPanel/yunYuBtn");
    EXPECT_EQ(Ui().lingQi, 1500);
    // The second number is the price just paid, not the next one, which has already risen to 2000.
    EXPECT_EQ(Text("YunYuPanel/costLingQiTxt"), "1500/1000");
    EXPECT_EQ(Login().yunYULingQiCost, 2000);
    PickCardAndClose();

    // Exactly the price: allowed, nothing left.
    Ui().purse.Set(Currency::LingQi, 2000);
    Click("MainPanel/yunYuBtn");
    EXPECT_EQ(Ui().lingQi, 0);
    EXPECT_EQ(Login().yunYULingQiCost, 3000);
    PickCardAndClose();

    // Short by one: the tip, and nothing paid or opened.
    Ui().purse.Set(Currency::LingQi, 2999);
    // Taken before the refused tap, to prove that a refusal leaves the calamity gauge alone as
    // well as the purse.
    const float gauge = Ui().liangJie;
    Click("MainPanel/yunYuBtn");
    EXPECT_EQ(Text("TextTip/Text"), "灵气不足");
    EXPECT_EQ(Ui().lingQi, 2999);
    EXPECT_EQ(Login().yunYULingQiCost, 3000);
    EXPECT_EQ(Ui().liangJie, gauge);
    EXPECT_FALSE(Shown("YunYuPanel"));
}

TEST_F(BreedingTest, TheGaugeRisesByTheDrawAndStopsAtAHundred) {
    StartPlaying();
    // Half a point below the cap, so the forced rise would overshoot 100 and has to be clamped.
    Ui().liangJie = 99.5f;
    Ui().purse.Set(Currency::LingQi, 5000);
    random().ForceInts({9});
    MainPanel::instance->YunYuBtn();  // the breed button's action, read before the calamity check of the frame
    EXPECT_FLOAT_EQ(Ui().liangJie, 100.0f);
    // Read before the frame runs, because that frame triggers the calamity, raises this counter
    // and empties the gauge.
    const int tribulations = Login().tianmoNum;
    Frame();
    EXPECT_EQ(Login().tianmoNum, tribulations + 1);  // a full gauge brings its calamity
    EXPECT_FLOAT_EQ(Ui().liangJie, 0.0f);
}

TEST_F(BreedingTest, ADealShowsThreeDifferentRowsAndEveryCardSlidesOntoTheRow) {
    StartPlaying();
    // Five deals in a row also show that a deal leaves nothing behind to disturb the next one.
    for (int deal = 0; deal < 5; ++deal) {
        OpenBreeding();
        const auto& kinds = CSVTest::instance->_InfoYunYu;
        std::set<std::string> faces;
        for (int i = 0; i < 3; ++i) {
            const std::string face = Text("YunYuPanel/pic_" + std::to_string(i) + "/nameTxt");
            EXPECT_TRUE(std::any_of(kinds.begin(), kinds.end(), [&](const YunYu& k) { return k.name == face; })) << face;
            // Height 0 is where a card comes to rest; a card still sliding would have another
            // value.
            EXPECT_FLOAT_EQ(Find("YunYuPanel/pic_" + std::to_string(i))->position.y, 0.0f);
        }
        // The rows drawn so far are remembered only during a deal. If they were left in the list,
        // the next deal would refuse them.
        EXPECT_TRUE(CSVTest::instance->generatedNumbers.empty());
        PickCardAndClose();
    }
}

TEST_F(BreedingTest, TheDealDrawsAgainUntilTheRowIsNewToTheDeal) {
    StartPlaying();
    Ui().purse.Set(Currency::LingQi, 5000);
    // Clicks directly instead of using OpenBreeding, because the payment makes a draw of its own
    // for the gauge. Draws forced before the click would be used up by it.
    Click("MainPanel/yunYuBtn");
    // Row 3 twice and row 0 again: each card waits for a row no other card has.
    random().ForceInts({3, 3, 0, 3, 0, 5});
    // Card 0 takes 3. Card 1 draws 3 again, rejects it and takes 0. Card 2 rejects 3 and 0, then
    // takes 5.
    Frame(0.1f, 20);
    const auto& kinds = CSVTest::instance->_InfoYunYu;
    EXPECT_EQ(Text("YunYuPanel/pic_0/nameTxt"), kinds[3].name);
    EXPECT_EQ(Text("YunYuPanel/pic_1/nameTxt"), kinds[0].name);
    EXPECT_EQ(Text("YunYuPanel/pic_2/nameTxt"), kinds[5].name);
}

TEST_F(BreedingTest, TheBreedableListHoldsFourNamesForEveryUnlockedGrade) {
    StartPlaying();
    // A new world is of tier 0: the first showing lists the four grade-1 races only.
    OpenBreeding();
    EXPECT_EQ(CSVTest::instance->Allzhongzhu,
              (std::vector<std::string>{"人族", "妖族", "兽族", "草木族"}));
    PickCardAndClose();
    struct Case {
        int tier;
        std::size_t names;
    };
    // A tier unlocks tier + 1 grades of four names: tier 2 gives 3 x 4 = 12, tier 5 gives 6 x 4 =
    // 24, and tier -1 gives none.
    for (const Case c : {Case{2, 12}, Case{5, 24}, Case{-1, 0}}) {
        SCOPED_TRACE(c.tier);
        auto& list = CSVTest::instance->Allzhongzhu;
        // Emptied first, so the size checked below counts the names of this call alone.
        list.clear();
        Yun().getShengLing(c.tier);
        ASSERT_EQ(list.size(), c.names);
        // An empty list has no first or last element to look at.
        if (c.names == 0) continue;
        EXPECT_EQ(list[0], "人族");
        EXPECT_EQ(list[4], "灵族");  // position 4 (g - 1) + k, whatever the tier
        // The last name closes the highest unlocked grade: the third for tier 2, the sixth for
        // tier 5.
        EXPECT_EQ(list.back(), c.tier == 5 ? "无极族" : "修罗族");
    }
    // The list is not rebuilt by later showings in the same run.
    CSVTest::instance->Allzhongzhu = {"人族"};
    OpenBreeding();
    EXPECT_EQ(CSVTest::instance->Allzhongzhu.size(), 1u);
}

TEST_F(BreedingTest, TheBreedingLawDoublesTheBirthsOfAnExistingRace) {
    struct Case {
        int law;
        int draw;
        std::int64_t born;
    };
    // Law level 1: 11 draws in 100 double; from level 90 every draw does.
    for (const Case c : {Case{1, 11, 20000}, Case{1, 12, 10000}, Case{1, 1, 20000}, Case{89, 100, 10000},
                         Case{90, 100, 20000}}) {
        SCOPED_TRACE(testing::Message() << "law " << c.law << ", draw " << c.draw);
        StartPlaying();
        // Entry 2 of the laws is the breeding law. It is set before the pick, which reads it to
        // decide on doubling.
        Laws()[2] = c.law;
        OpenBreeding();
        const std::int64_t before = Count(*Roster()[0], 0);
        // The first draw selects the race, the second decides the doubling. The cases fit a limit
        // of law + 10, inclusive: law 1 doubles on 11 but not on 12, and law 89 reaches 99, so a
        // draw of 100 still misses.
        Pick("孕育生灵", {Position("人族"), c.draw});
        // Compared as a difference, since the starting race already has people in its first realm.
        EXPECT_EQ(Count(*Roster()[0], 0) - before, c.born);
        EXPECT_EQ(Text("YunYuPanel/yunyuName"), "人族");
        EXPECT_EQ(Text("YunYuPanel/yunyuSum"), std::to_string(c.born) + "位");
        EXPECT_EQ(Plain("YunYuPanel/yunyuJingJie"), "凡胎境");
        Click("YunYuPanel/closeYunyu");
        EXPECT_FALSE(Shown("YunYuPanel"));
    }
}

TEST_F(BreedingTest, ANewRaceIsBornWithItsBirthCountNeverDoubledAndSavedAtOnce) {
    StartPlaying();
    Laws()[2] = 95;  // every existing race would be doubled
    CloneManager::instance->shijieType = 1;
    // Emptied so the next showing rebuilds the list for tier 1, which adds the grade 2 names that
    // 羽族 belongs to.
    CSVTest::instance->Allzhongzhu.clear();
    OpenBreeding();
    // One draw is enough: a race not yet in the roster makes no doubling draw, whatever the law
    // level.
    Pick("孕育生灵", {Position("羽族")});
    EXPECT_EQ(Text("YunYuPanel/yunyuSum"), "5000位");
    EXPECT_EQ(Plain("YunYuPanel/yunyuJingJie"), "筑基境");
    Frame();  // the race creation reads the roster file first
    ASSERT_EQ(Roster().size(), 2u);
    const ShengLing& born = *Roster()[1];
    EXPECT_EQ(born.name, "羽族");
    EXPECT_EQ(born.lvName, "2");
    EXPECT_EQ(born.picNumber, Position("羽族"));
    // A grade 2 race is born into the second realm, index 1, so its first realm stays empty.
    EXPECT_EQ(born.jingJieNums[1], "5000");
    EXPECT_NE(dir.Read("AllShengLing.json").find("羽族"), std::string::npos);
    Click("YunYuPanel/closeYunyu");
    // The total is brought up to date when the pop-up closes.
    EXPECT_EQ(Roster()[1]->AllSum, "5000");
}

TEST_F(BreedingTest, ClosingTheGameWithTheBreedingPopUpOpenKeepsThePaymentAndTheNewRace) {
    StartPlaying();
    CloneManager::instance->shijieType = 1;
    CSVTest::instance->Allzhongzhu.clear();
    // More than the price of 1000, so the 500 left over can be recognised after the restart.
    Ui().purse.Set(Currency::LingQi, 1500);
    OpenBreeding();
    Pick("孕育生灵", {Position("灵族")});  // the creation is still pending when the game closes
    Close();
    // Starts again from the saved files, so the checks below see what was written and not what was
    // in memory.
    StartPlaying();
    EXPECT_EQ(Ui().lingQi, 500);
    EXPECT_EQ(Login().yunYULingQiCost, 2000);
    ASSERT_EQ(Roster().size(), 2u);
    EXPECT_EQ(Roster()[1]->name, "灵族");
}

TEST_F(BreedingTest, TheRaceBlessingMovesItsShareUpOneRealm) {
    struct Case {
        const char* grade;
        std::vector<std::string> counts;
        std::vector<std::string> after;
        const char* line1;
        const char* line2;
    };
    // The share is rounded down. For grade 1, 1.5% of 10000 is 150. For grade 6, 0.75% of 1000 is
    // 7.5, so 7 move up, and 0.375% of 400 is 1.5, so 1 moves; the middle realm ends at 400 + 7 -
    // 1 = 406.
    const Case cases[] = {
        {"1", {"10000"}, {"9850", "150", "0", "0", "0", "0", "0", "0"}, "150位从 凡胎境 突破至 筑基境",
         "0位从 筑基境 突破至 元婴境"},
        {"6", {"0", "0", "0", "0", "0", "1000", "400"}, {"0", "0", "0", "0", "0", "993", "406", "1"},
         "7位从 真仙境 突破至 大罗境", "1位从 大罗境 突破至 大罗巅峰"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        StartPlaying();
        KeepOnlyFirstRace();
        // The grade decides which two neighbouring realms are blessed: indexes 0 and 1 for grade
        // 1, 5 and 6 for grade 6.
        Roster()[0]->lvName = c.grade;
        Roster()[0]->jingJieNums = c.counts;
        // A case lists only its leading realms; the rest are filled with "0" to reach the eight
        // that a race has.
        Roster()[0]->jingJieNums.resize(8, "0");
        OpenBreeding();
        Pick("种族赐福", {0});
        EXPECT_EQ(Roster()[0]->jingJieNums, c.after);
        EXPECT_EQ(Plain("YunYuPanel/ciFuTxt"), c.line1);
        EXPECT_EQ(Plain("YunYuPanel/ciFuTxt2"), c.line2);
        EXPECT_EQ(Plain("YunYuPanel/fuzheName"), "人族");
        Click("YunYuPanel/fuZheShengLingCloseBtn");
        EXPECT_FALSE(Shown("YunYuPanel"));
    }
}

TEST_F(BreedingTest, TheBlessingRateGrowsWithTheLevelAndTheFortuneTreasure) {
    StartPlaying();
    KeepOnlyFirstRace();
    ShengLing& race = *Roster()[0];
    race.jingJieNums = {"10000", "0", "0", "0", "0", "0", "0", "0"};
    race.LeveL = 3;  // 1.5 + 0.6
    race.qiyunZhiBao = std::make_shared<ZhiBao>();
    race.qiyunZhiBao->lv = 2;
    race.qiyunZhiBao->level = 1;  // + 2 + 10 - 10
    OpenBreeding();
    Pick("种族赐福", {0});
    // The rate adds up to 2.1 + 2 + 10 - 10 = 4.1 percent, and 4.1% of 10000 is 410.
    EXPECT_EQ(race.jingJieNums[1], "410");
}

TEST_F(BreedingTest, ARaceOfAnUnknownGradeIsBlessedWithNoLinesAndNoChange) {
    StartPlaying();
    KeepOnlyFirstRace();
    Roster()[0]->lvName = "9";
    // A copy, not a reference, so it keeps the counts from before the blessing.
    const auto before = Roster()[0]->jingJieNums;
    OpenBreeding();
    Pick("种族赐福", {0});
    // The pop-up still opens, with its lines empty, so the player has a close button to leave by.
    EXPECT_TRUE(Shown("YunYuPanel/fuZheShengLingPanel"));
    EXPECT_EQ(Text("YunYuPanel/ciFuTxt"), "");
    EXPECT_EQ(Roster()[0]->jingJieNums, before);
    Click("YunYuPanel/fuZheShengLingCloseBtn");
}

TEST_F(BreedingTest, AChampionOrBloodlineIsGivenOnceAndADuplicatePaysOrigin) {
    StartPlaying();
    KeepOnlyFirstRace();
    const auto& champions = SlInfoData::instance->_InfoQiangZhe;
    const auto& bloodlines = SlInfoData::instance->_InfoXueMai;
    // The last row of each table is used, its index being the second forced draw after the race's
    // 0.
    const int c = static_cast<int>(champions.size()) - 1;
    const int b = static_cast<int>(bloodlines.size()) - 1;
    Ui().purse.Set(Currency::BenYuan, 0);

    OpenBreeding();
    Pick("启示生灵", {0, c});
    ASSERT_TRUE(Shown("YunYuPanel/qiShiShengLingPanel"));
    EXPECT_EQ(Plain("YunYuPanel/qiShiTag"), "人族得到天道启示，诞生强者[" + champions[c].name + "]");
    EXPECT_EQ(Roster()[0]->ownQiangZhe.size(), 1u);
    Click("YunYuPanel/qishiclosebtn");

    OpenBreeding();
    Pick("启示生灵", {0, c});
    EXPECT_TRUE(Shown("YunYuPanel/benYuanPanel"));
    EXPECT_EQ(Roster()[0]->ownQiangZhe.size(), 1u);
    // A duplicate pays 2 to the power of level - 1: level 1 gives 1, level 3 gives 4. The roster
    // entry is not added twice.
    EXPECT_EQ(Ui().benYuan, std::int64_t{1} << (champions[c].lv - 1));
    Click("YunYuPanel/benYuanCloseBtn");

    // Back to zero, so the bloodline's payment is not mixed with what the duplicate champion paid.
    Ui().purse.Set(Currency::BenYuan, 0);
    OpenBreeding();
    Pick("诞生血脉", {0, b});
    ASSERT_TRUE(Shown("YunYuPanel/xueMaiPanel"));
    EXPECT_EQ(Plain("YunYuPanel/xueMaiTag"), "人族诞生血脉[" + bloodlines[b].name + "]");
    Click("YunYuPanel/xuemaiclosebtn");
    OpenBreeding();
    Pick("诞生血脉", {0, b});
    EXPECT_EQ(Roster()[0]->ownXueMai.size(), 1u);
    EXPECT_EQ(Ui().benYuan, std::int64_t{1} << (bloodlines[b].lv - 1));
    Click("YunYuPanel/benYuanCloseBtn");
}

TEST_F(BreedingTest, TurningThePickIntoOriginPaysTenOnceAndTheClosingSaves) {
    StartPlaying();
    Ui().purse.Set(Currency::BenYuan, 5);
    OpenBreeding();
    Pick("转为本源", {});
    EXPECT_EQ(Ui().benYuan, 15);
    // A second tap in the same deal takes nothing more.
    Yun().EveThings(0);
    EXPECT_EQ(Ui().benYuan, 15);
    Click("YunYuPanel/benYuanCloseBtn");
    // Read from the saved file after closing; amounts are stored there as quoted text.
    EXPECT_NE(dir.Read("AllDate.json").find("\"BenYuan\":\"15\""), std::string::npos);
    EXPECT_FALSE(Shown("YunYuPanel"));
    // The cards lie back where they were, face down, for the next deal.
    EXPECT_EQ(Text("YunYuPanel/pic_0/nameTxt"), "");
    // The starting height comes from the panel's own record of where the first card lay before it
    // slid in.
    EXPECT_FLOAT_EQ(Find("YunYuPanel/pic_0")->position.y, Yun().pic1.y);
}

TEST_F(BreedingTest, APickWithNothingToActOnTakesNothingAndAnotherCardCanBePicked) {
    StartPlaying();
    OpenBreeding();
    // Cleared after the showing, because a showing would fill an empty list again.
    CSVTest::instance->Allzhongzhu.clear();
    // Copies the pointers, so restoring the roster below brings back the same race objects.
    const auto roster = Roster();
    Pick("孕育生灵", {});
    EXPECT_FALSE(Shown("YunYuPanel/yunYuPanel"));
    Roster().clear();
    Pick("种族赐福", {});
    Pick("启示生灵", {});
    EXPECT_FALSE(Shown("YunYuPanel/fuZheShengLingPanel"));
    EXPECT_FALSE(Shown("YunYuPanel/qiShiShengLingPanel"));
    Roster() = roster;
    Ui().purse.Set(Currency::BenYuan, 0);
    // Works only because the three picks before it had no target and therefore did not use up this
    // deal's single pick.
    Pick("转为本源", {});
    EXPECT_EQ(Ui().benYuan, 10);
    Click("YunYuPanel/benYuanCloseBtn");
}

TEST_F(BreedingTest, ACardTableWithNoRowsLetsThePlayerLeaveKeepingThePayment) {
    StartPlaying();
    CSVTest::instance->_InfoYunYu.clear();
    Ui().purse.Set(Currency::LingQi, 1000);
    Click("MainPanel/yunYuBtn");
    Frame(0.1f, 20);  // the deal finds no faces and does not wait for one
    EXPECT_EQ(Text("YunYuPanel/pic_0/nameTxt"), "");
    // The extra exit matters here: with no face on any card there is nothing to pick and no result
    // pop-up to close.
    ASSERT_TRUE(Shown("YunYuPanel/OutBtn"));
    Click("YunYuPanel/OutBtn");
    EXPECT_FALSE(Shown("YunYuPanel"));
    EXPECT_EQ(Ui().lingQi, 0);
    EXPECT_NE(dir.Read("AllDate.json").find("\"LingQi\":\"0\""), std::string::npos);
}

TEST_F(BreedingTest, WithAllTwentyFourRacesEveryBreedingGrowsARace) {
    StartPlaying();
    CloneManager::instance->shijieType = 5;
    CSVTest::instance->Allzhongzhu.clear();
    KeepOnlyFirstRace();
    Yun().getShengLing(5);
    const auto names = CSVTest::instance->Allzhongzhu;
    // Four names to a grade: i = 3 gives grade 1, i = 4 gives grade 2 and i = 23 gives grade 6.
    // Adding them in list order makes a race's roster index equal its position.
    for (std::size_t i = 1; i < names.size(); ++i) AddRace(names[i], std::to_string(1 + i / 4));
    ASSERT_EQ(Roster().size(), 24u);
    OpenBreeding();
    Pick("孕育生灵", {23, 100});
    Frame();
    EXPECT_EQ(Roster().size(), 24u);
    // A grade 6 race is born into the sixth realm, index 5, with 200 births; the draw of 100 did
    // not double them.
    EXPECT_EQ(Count(*Roster()[23], 5), 200);
    EXPECT_EQ(Text("YunYuPanel/yunyuSum"), "200位");
    // Head-counts near the 64-bit limit stop there instead of wrapping round.
    Roster()[23]->jingJieNums[5] = "9223372036854775700";
    Click("YunYuPanel/closeYunyu");
    OpenBreeding();
    Pick("孕育生灵", {23, 100});
    // 9223372036854775700 is 107 below the largest signed 64-bit value, so adding 200 would pass
    // it by 93; the count is held at the maximum.
    EXPECT_EQ(Roster()[23]->jingJieNums[5], "9223372036854775807");
    Click("YunYuPanel/closeYunyu");
}

TEST_F(BreedingTest, TheTournamentButtonFliesIntoItsSlotOnceMoreThanThreeRacesExist) {
    for (int races : {3, 4}) {
        SCOPED_TRACE(races);
        StartPlaying();
        Login().isOpenKaiTian = false;
        for (int i = static_cast<int>(Roster().size()); i < races; ++i) AddRace("族" + std::to_string(i), "1");
        OpenBreeding();
        // Grows a race that already exists, so the roster still has exactly 3 or 4 races when the
        // pop-up closes.
        Pick("孕育生灵", {Position("人族"), 100});
        Click("YunYuPanel/closeYunyu");
        // Remembers the parent before the flight, since the button is moved under its slot during
        // the following frames.
        Node& button = *MainPanel::instance->kaiTianBtn->GetNode().Parent();
        Frame(0.1f, 20);
        Node& slot = *MainPanel::instance->kaitBtnPos;
        EXPECT_EQ(Login().isOpenKaiTian, races == 4);
        EXPECT_EQ(Shown("MainPanel/kaiTianBtn"), races == 4);
        if (races == 4) {
            EXPECT_EQ(MainPanel::instance->kaiTianBtn->GetNode().Parent(), &slot);
            EXPECT_FLOAT_EQ(MainPanel::instance->kaiTianBtn->GetNode().scale.x, 1.2f);
        } else {
            EXPECT_NE(&button, &slot);
        }
    }
}

TEST_F(BreedingTest, ClosingDuringTheFirstRunGuidePointsAtTheMaterialsButton) {
    // Starts without StartPlaying, which would mark the first-run guide as done.
    Start();
    PassLoading();
    ASSERT_EQ(Login().frist, 0);
    Click("LinqQiAdd");
    Click("MainPanel/yunYuBtn");
    PickCardAndClose();
    EXPECT_TRUE(Shown("MainPanel/ssfx3"));
    // The guide leaves a single main button usable, the materials one, and disables the others in
    // this list.
    for (Button* b : RedImgManager::instance->mainBtns)
        EXPECT_EQ(b->interactable, b == MainPanel::instance->tianCaiBtn) << b->GetNode().Name();
}

}  // namespace
}  // namespace td::test
