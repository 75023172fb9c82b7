// The world-opening tournament: cards by grade, one blessing a stage, knockout stages with byes, blessed fights,
// the final and its clash, the champion's rewards, the cooldown and the cards of the next tournament.
#include <cmath>

#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "sim/KaiTianPanel.h"
#include "sim/KaiTianPre.h"
#include "state/SlInfoData.h"
#include "races/RaceFixture.h"
#include "shell/MainPanel.h"
#include "sim/FightRolePre.h"

namespace td::test {
namespace {

// Plays the tournament through its screen, by the clicks a player makes, and reads the outcome
// back from the cards, the result rows and the champion's record. StartWith must come first: it
// replaces the roster and opens the panel. Stage then plays a knockout round and Final plays the
// last two cards, each queueing its random draws before the click that uses them up. Race names
// carry their index in StartWith's list, so 族2 in an expectation is the third power given. Helpers
// look at the live nodes afresh on each call, because every stage changes the cards.
class KaiTianTest : public RaceFixture {
protected:
    // A roster of these combat powers, all of grade 1 unless told otherwise, and the tournament screen open.
    void StartWith(const std::vector<std::string>& powers, const std::vector<std::string>& grades = {}) {
        StartPlaying();
        // With the roster emptied, the loop index below is also the roster index, so tests can
        // match 族0 with Roster()[0]. This also lets one test call StartWith once per case.
        Roster().clear();
        CSVTest::instance->names.clear();
        for (std::size_t i = 0; i < powers.size(); ++i)
            AddRace("族" + std::to_string(i), i < grades.size() ? grades[i] : "1", {"100"}, powers[i]);
        Login().isOpenKaiTian = true;
        OpenPanel(PanelId::KaiTian);
        Frame();
    }
    // Dereferences the lookup at once, so the screen has to exist: call it after StartWith.
    KaiTianPanel& Panel() { return *game().World().FindScreen<KaiTianPanel>("KaiTianPanel"); }
    std::vector<std::string> CardNames() {
        std::vector<std::string> names;
        for (Node* n : Live("KaiTianPanel/contentPos")) names.push_back(n->Get<KaiTianPre>()->shengling->name);
        return names;
    }
    // Children marked for destruction can still hang under their parent, so they are skipped;
    // otherwise beaten cards or old rows would be counted with the new ones.
    std::vector<Node*> Live(const std::string& path) {
        std::vector<Node*> out;
        for (const auto& c : Find(path)->Children())
            if (!c->PendingDestroy()) out.push_back(c.get());
        return out;
    }
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (Node* n : Live("KaiTianPanel/resultPos/Content")) rows.push_back(Strip(n->Find("resultTxt")->Get<td::Text>()->GetText()));
        return rows;
    }
    // Cuts from each '<' through the next '>' until no '<' is left: "<b>x</b>" becomes "x</b>" and
    // then "x". Every '<' needs a '>' after it, or the erase length is computed from npos.
    static std::string Strip(std::string s) {
        for (std::size_t at; (at = s.find('<')) != std::string::npos;) s.erase(at, s.find('>', at) - at + 1);
        return s;
    }
    // Blesses the card at this place among the cards still in the tournament.
    void Bless(int card) {
        // The place is turned into the node's own name, since Click works by path. Only cards that
        // have a node on screen can be reached this way; in a long list the others must be
        // scrolled to first.
        Click("KaiTianPanel/" + Live("KaiTianPanel/contentPos")[static_cast<std::size_t>(card)]->Name() + "/isToggle");
    }
    // Plays a stage with these pair draws and closes its results.
    void Stage(std::initializer_list<int> draws, bool close = true) {
        // Each draw is a place among the cards not yet drawn, two to a pair. With four cards, 0,
        // 0, 0, 0 takes 族0, then 族1 (now first), then 族2 and 族3.
        random().ForceInts(draws);
        Click("KaiTianPanel/shenzhuBtn");
        // A fatal assertion leaves only this helper, not the test that called it, so a failed
        // stage can be followed by further failures there.
        ASSERT_TRUE(Shown("KaiTianPanel/resultPanel"));
        if (close) Click("KaiTianPanel/resultPanelBtn");
    }
    // Plays the final with these reward draws and waits for its clash to end.
    void Final(std::initializer_list<int> draws) {
        // The first draw picks the champion gift and the second the secret art, both as indices
        // into their tables.
        random().ForceInts(draws);
        Click("KaiTianPanel/shenzhuBtn");
        ASSERT_TRUE(Shown("KaiTianPanel/fightPanel"));
        // Fifty frames of 0.1 s give the clash five seconds, after which the results must have
        // replaced it.
        Frame(0.1f, 50);
        ASSERT_TRUE(Shown("KaiTianPanel/resultPanel"));
        EXPECT_FALSE(Shown("KaiTianPanel/fightPanel"));
    }
};

TEST_F(KaiTianTest, CardsComeByGradeThenRosterOrderAndOnlyOneRaceIsBlessed) {
    // Grades sort first, and equal grades keep roster order: 族1 and 族3 are grade 1, then come 族0
    // (grade 2) and 族2 (grade 3). Card 0 is therefore 族1, whose power is the 2 checked below.
    StartWith({"1", "2", "3", "4"}, {"2", "1", "3", "1"});
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"族1", "族3", "族0", "族2"}));
    EXPECT_EQ(Text("KaiTianPanel/KaiTianPre_0/sumZhanLiTxt"), "总战力 2");
    Bless(1);
    // Blessing a second card has to switch the first one off, so just one toggle is on afterwards.
    Bless(3);
    std::vector<bool> on;
    for (Toggle* t : Panel().allToggle) on.push_back(t->IsOn());
    EXPECT_EQ(on, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Panel().JudgeIsChooseShenZhu(), 3);
    // Reading the blessing also clears it, so a caller must keep the first answer; a second call
    // finds none and gives -1.
    EXPECT_EQ(Panel().JudgeIsChooseShenZhu(), -1);  // the blessing is used up
}

TEST_F(KaiTianTest, TheBlessingMarkLiesBeneathTheCardsNameAndPower) {
    StartWith({"1", "2", "3", "4"});
    Bless(0);
    Frame();
    Node* card = Live("KaiTianPanel/contentPos")[0];
    ASSERT_TRUE(Shown("KaiTianPanel/" + card->Name() + "/blessMark"));
    // Gives a child's place in drawing order. Both returns must have the type std::size_t, because
    // the lambda's return type is deduced from them.
    const auto place = [card](const std::string& child) {
        for (std::size_t i = 0; i < card->ChildCount(); ++i)
            if (card->ChildAt(i)->Name() == child) return i;
        // The failure is recorded here because the 0 returned next would satisfy the comparisons
        // below if the mark itself were the missing child.
        ADD_FAILURE() << child;
        return std::size_t{0};
    };
    // Children are drawn in order: a mark after the texts would cover them.
    EXPECT_LT(place("blessMark"), place("nameTxt"));
    EXPECT_LT(place("blessMark"), place("sumZhanLiTxt"));
    EXPECT_LE(card->Find("blessMark")->size.x, card->size.x);
}

TEST_F(KaiTianTest, FourRacesPlayTwoFightsThenTheFinal) {
    StartWith({"100", "400", "300", "200"});
    Stage({0, 0, 0, 0}, false);  // pairs 族0-族1 and 族2-族3
    // A row names the winner first, whichever card was drawn first: 族0 was drawn before 族1 but
    // lost by 100 to 400.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"族1与族0大战，族1胜利，晋级下一轮",
                                                "族2与族3大战，族2胜利，晋级下一轮"}));
    Click("KaiTianPanel/resultPanelBtn");
    // Winners keep the order their cards had before the stage.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"族1", "族2"}));
    Final({0, 0});
    EXPECT_EQ(Strip(Text("KaiTianPanel/shengliTxt")), "族1与族2大战，族1获得胜利，\n成为最强种族，获得天道恩赐");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"族1"}));
}

TEST_F(KaiTianTest, AnOddRaceOutHasABye) {
    StartWith({"100", "200", "300", "400", "500"});
    Stage({0, 0, 0, 0}, false);  // 族0-族1, 族2-族3; 族4 left over
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], "族4有幸轮空，晋级下一轮");
    Click("KaiTianPanel/resultPanelBtn");
    // 200 beats 100 and 400 beats 300, and the race with the bye joins the winners without a
    // fight.
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"族1", "族3", "族4"}));
}

TEST_F(KaiTianTest, ABlessedRaceTakesTheByeOfAnOddStageWhateverItsPower) {
    StartWith({"1", "200", "300", "400", "500"});
    Bless(0);
    // The blessed card is set aside before the draws, so the zeros now pair 族1-族2 and 族3-族4. Power
    // 1 would lose to any of them, which shows that the bye does not depend on strength.
    Stage({0, 0, 0, 0}, false);
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[2], "族0有幸轮空，晋级下一轮");
    Click("KaiTianPanel/resultPanelBtn");
    EXPECT_EQ(CardNames(), (std::vector<std::string>{"族0", "族2", "族4"}));
}

TEST_F(KaiTianTest, ABlessedRaceBeatsUpToTenSeventhsOfItsPowerElseThePairWaits) {
    struct Case {
        const char* opponent;
        bool wins;
    };
    // 700 × 10 / 7 is exactly 1000, so 1000 is the last opponent beaten and 1001 the first that is
    // not.
    for (const Case c : {Case{"1000", true}, Case{"1001", false}}) {
        SCOPED_TRACE(c.opponent);
        // Two weak extra races make this a knockout stage; with two cards the button would play
        // the final, which has another rule.
        StartWith({"700", c.opponent, "5", "6"});
        Bless(0);
        Stage({0, 0, 0, 0}, false);  // the blessed pair 族0-族1, then 族2-族3
        const auto rows = Rows();
        if (c.wins) {
            ASSERT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0], std::string("族0与族1大战，族0胜利，晋级下一轮"));
            Click("KaiTianPanel/resultPanelBtn");
            EXPECT_EQ(CardNames(), (std::vector<std::string>{"族0", "族3"}));
        } else {
            ASSERT_EQ(rows.size(), 1u);  // no row for the pair that had no result
            Click("KaiTianPanel/resultPanelBtn");
            // Beyond the bound neither race of the blessed pair is eliminated: both stay for the
            // next stage, while 族3 beats 族2 by 6 to 5 as usual.
            EXPECT_EQ(CardNames(), (std::vector<std::string>{"族0", "族1", "族3"}));
        }
    }
}

TEST_F(KaiTianTest, TheFinalGoesToTheStrongerOrToTheBlessedWithinItsBound) {
    struct Case {
        const char* first;
        const char* second;
        int blessed;
        const char* champion;
    };
    // Unlike a knockout pair, the final always yields a champion. A blessed 699 reaches only about
    // 998.6 and loses to 1000, while a blessed 700 reaches exactly 1000 and wins.
    const Case cases[] = {
        {"1000", "1000", -1, "族0"},  // a tie goes to the first card
        {"999", "1000", -1, "族1"},
        {"699", "1000", 0, "族1"},
        {"700", "1000", 0, "族0"},
        {"1000", "700", 1, "族1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " vs " << c.second << ", blessed " << c.blessed);
        StartWith({c.first, c.second});
        if (c.blessed >= 0) Bless(c.blessed);
        Final({0, 0});
        EXPECT_EQ(CardNames(), (std::vector<std::string>{c.champion}));
        // The blessed race takes the first fighter's place even when it is the second card;
        // without a blessing the first card has it.
        EXPECT_EQ(Panel().fightRole1->shengling->name, c.blessed == 1 ? "族1" : "族0");
        EXPECT_EQ(Panel().fightRole1->isWin, Panel().fightRole1->shengling->name == c.champion);
        EXPECT_NE(Panel().fightRole1->isWin, Panel().fightRole2->isWin);
    }
}

TEST_F(KaiTianTest, TheChampionGainsBeingsAChampionAndASecretArt) {
    // The winner is of grade 3, so its card comes second, but it is still Roster()[0].
    StartWith({"5000", "10"}, {"3", "1"});
    const auto& champions = SlInfoData::instance->_InfoQiangZhe;
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    ShengLing& winner = *Roster()[0];
    Final({2, 3});
    const auto rows = Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "族0新诞生元婴境6666位");
    EXPECT_EQ(rows[1], "族0诞生强者[" + champions[2].name + "]");
    EXPECT_EQ(rows[2], "族0钻研出秘法[" + arts[3].name + "]");
    // A grade-3 champion gets its new beings at realm index 2, where a grade-1 champion gets them
    // at index 0.
    EXPECT_EQ(winner.jingJieNums[2], "6666");
    EXPECT_EQ(winner.ownQiangZhe.size(), 1u);
    EXPECT_EQ(winner.ownMiFa.size(), 1u);
}

TEST_F(KaiTianTest, DuplicateGiftsOfTheChampionPayOrigin) {
    StartWith({"5000", "10"});
    const auto& champions = SlInfoData::instance->_InfoQiangZhe;
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    // The payout for a duplicate depends on its grade, so the grades are checked first; a change
    // in the tables then fails here and not at the sum below.
    ASSERT_EQ(champions[0].lv, 1);
    ASSERT_EQ(arts[0].lv, 1);
    // The winner already owns exactly what the draws 0, 0 will pick, so both gifts are duplicates
    // and neither list may grow.
    Roster()[0]->ownQiangZhe = {champions[0]};
    Roster()[0]->ownMiFa = {arts[0]};
    Ui().purse.Set(Currency::BenYuan, 0);
    Final({0, 0});
    EXPECT_EQ(Ui().benYuan, 1);  // a grade-1 champion pays nothing, a grade-1 art pays 1
    EXPECT_EQ(Roster()[0]->ownQiangZhe.size(), 1u);
    EXPECT_EQ(Roster()[0]->ownMiFa.size(), 1u);
}

TEST_F(KaiTianTest, ClosingTheFinalsResultsStartsTheCooldownAndTheNextOpeningDealsAgain) {
    StartWith({"5000", "10", "20", "30"});
    Stage({0, 0, 0, 0});
    Final({0, 0});
    Click("KaiTianPanel/resultPanelBtn");
    EXPECT_FALSE(Shown("KaiTianPanel"));
    EXPECT_EQ(Login().kaitianTimer, 300);
    // The cooldown must be in the save file as soon as the panel closes, not just in memory.
    EXPECT_NE(dir.Read("LoginData.json").find("\"kaitianTimer\":300"), std::string::npos);
    // Two frames of one second each take one off the timer: 300 becomes 298.
    Frame(1.0f, 2);
    EXPECT_FALSE(MainPanel::instance->kaiTianBtn->interactable);
    EXPECT_EQ(Login().kaitianTimer, 298);
    // The next tournament starts with every race again.
    OpenPanel(PanelId::KaiTian);
    Frame();
    EXPECT_EQ(CardNames().size(), 4u);
    EXPECT_EQ(Panel().allToggle.size(), 4u);
}

TEST_F(KaiTianTest, LeavingBetweenStagesKeepsTheTournamentWhereItWas) {
    StartWith({"1", "2", "3", "4"});
    Stage({0, 0, 0, 0});
    Click("KaiTianPanel/closeBtn");
    EXPECT_FALSE(Shown("KaiTianPanel"));
    OpenPanel(PanelId::KaiTian);
    Frame();
    // The two winners are still there: only closing the final's results ends a tournament, not
    // leaving between stages.
    EXPECT_EQ(CardNames().size(), 2u);
}

TEST_F(KaiTianTest, AChampionReloadedMidTournamentGetsItsGiftsOnTheSavedRecord) {
    StartWith({"5000", "10"});
    // A race created between stages reloads the roster: every record is a new object from then on.
    auto& roster = Roster();
    // Each record is replaced by an equal copy, so a pointer taken when the cards were dealt now
    // leads to an object the roster no longer holds. Gifts written through it would be lost.
    for (auto& race : roster) race = std::make_shared<ShengLing>(*race);
    Final({0, 0});
    // The race began with 100 beings at realm 0 and gains 20000.
    EXPECT_EQ(roster[0]->jingJieNums[0], "20100");
    EXPECT_EQ(roster[0]->ownQiangZhe.size(), 1u);
}

TEST_F(KaiTianTest, WithOneRaceTheStageButtonPlaysNothing) {
    StartWith({"1"});
    Click("KaiTianPanel/shenzhuBtn");
    EXPECT_FALSE(Shown("KaiTianPanel/resultPanel"));
    EXPECT_FALSE(Shown("KaiTianPanel/fightPanel"));
    EXPECT_EQ(CardNames().size(), 1u);
    EXPECT_EQ(Text("KaiTianPanel/EmptyTxt"), "参战种族不足");
}

TEST_F(KaiTianTest, TwentyFourCardsLieClearOfTheStageButton) {
    StartWith(std::vector<std::string>(24, "100"));
    Frame();
    const std::vector<Node*> cards = Live("KaiTianPanel/contentPos");
    ASSERT_EQ(cards.size(), 24u);
    const Node* button = Find("KaiTianPanel/shenzhuBtn");
    ASSERT_NE(button, nullptr);
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Two boxes are clear of each other vertically when their centres lie at least half the
        // sum of their heights apart: heights of 100 and 60 need 80.
        const float apart = std::abs(cards[i]->WorldCenter().y - button->WorldCenter().y);
        EXPECT_GE(apart, (cards[i]->size.y + button->size.y) / 2) << "card " << i;
    }
}

TEST_F(KaiTianTest, TwentyFourRacesPlayDownToOneChampion) {
    std::vector<std::string> powers, grades;
    for (int i = 0; i < 24; ++i) {
        // 7 and 24 share no factor, so i * 7 % 24 takes each value from 0 to 23 once: the powers
        // run from 1000 to 1851 without a tie. The widest ratio, about 1.85, exceeds 10/7, so a
        // blessed pair may have to wait.
        powers.push_back(std::to_string(1000 + 37 * ((i * 7) % 24)));
        grades.push_back(std::to_string(1 + i % 6));
    }
    StartWith(powers, grades);
    ASSERT_EQ(CardNames().size(), 24u);
    std::vector<std::size_t> left;
    // The limit of ten stages ends the loop even if blessed pairs keep waiting. It stops at two
    // cards because the next click would start the final.
    for (int stage = 0; stage < 10 && CardNames().size() > 2; ++stage) {
        if (stage % 2 == 1) Bless(0);
        Click("KaiTianPanel/shenzhuBtn");
        Click("KaiTianPanel/resultPanelBtn");
        left.push_back(CardNames().size());
    }
    // A stage of n halves it, the odd one out staying: 24, 12, 6, 3, then 2 (a blessing can hold a pair back).
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(CardNames().size(), 2u);
    Final({0, 0});
    EXPECT_EQ(CardNames().size(), 1u);
    Click("KaiTianPanel/resultPanelBtn");
    EXPECT_EQ(Login().kaitianTimer, 300);
}

TEST_F(KaiTianTest, AThousandRacesPlayFromAFewCardsOnScreen) {
    std::vector<std::string> powers;
    // 10007 is prime and does not divide 7919, so all 1001 powers differ and no fight is a tie.
    for (int i = 0; i < 1001; ++i) powers.push_back(std::to_string(1 + (i * 7919) % 10007));
    StartWith(powers);
    EXPECT_EQ(Panel().allToggle.size(), 1001u);
    // The toggles cover the whole field while nodes exist just for the lines in view, so a
    // blessing must not depend on its card having a node.
    EXPECT_LE(Live("KaiTianPanel/contentPos").size(), 32u);  // at most eight lines of four
    // The last card is reached by scrolling, and a blessing given there is the last toggle's.
    auto* grid = Find("KaiTianPanel/cardList")->Get<ScrollList>();
    // The distance is far more than the list's length, so the scroll stops at the end, with the
    // last card in view.
    grid->Scroll(-1e9f);
    Frame();
    ASSERT_TRUE(Exists("KaiTianPanel/KaiTianPre_1000"));
    EXPECT_EQ(Find("KaiTianPanel/KaiTianPre_1000")->Get<KaiTianPre>()->shengling->name, "族1000");
    Click("KaiTianPanel/KaiTianPre_1000/isToggle");
    EXPECT_TRUE(Panel().allToggle.back()->IsOn());
    EXPECT_EQ(Panel().JudgeIsChooseShenZhu(), 1000);
    // The check above used up the blessing, so it is given again for the stage itself.
    Click("KaiTianPanel/KaiTianPre_1000/isToggle");
    // An odd stage: the blessed race has the bye, 500 pairs fight, and one row each is written.
    Click("KaiTianPanel/shenzhuBtn");
    // 1001 cards give 500 winners and one bye. The field is already cut while the results are
    // still on screen.
    EXPECT_EQ(Panel().allToggle.size(), 501u);
    EXPECT_LE(Live("KaiTianPanel/resultPos/Content").size(), 12u);
    auto* rows = Find("KaiTianPanel/resultPos")->Get<ScrollList>();
    // Every row is counted, but few have nodes. The bye is written last, at index 500.
    EXPECT_EQ(rows->RowCount(), 501u);
    rows->Scroll(-1e9f);
    Frame();
    EXPECT_EQ(Strip(Find("KaiTianPanel/kaiTianTxtPre_500/resultTxt")->Get<td::Text>()->GetText()),
              "族1000有幸轮空，晋级下一轮");
    Click("KaiTianPanel/resultPanelBtn");
    // Each stage halves the field, the odd one out staying, down to the final.
    for (int stage = 0; stage < 20 && Panel().allToggle.size() > 2; ++stage) {
        Click("KaiTianPanel/shenzhuBtn");
        Click("KaiTianPanel/resultPanelBtn");
    }
    EXPECT_EQ(Panel().allToggle.size(), 2u);
}

}  // namespace
}  // namespace td::test
