// Demon invasions: the announcement, the task window and its screen, the arrival sequence and the battle result.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "shell/RedImgManager.h"
#include "sim/RenWuPanel.h"
#include "sim/TianMoJoinPanel.h"
#include "WorldEventFixture.h"

namespace td::test {
namespace {

// Drives a demon invasion from request to aftermath. A flag on the game manager becomes a task
// window kept in the login data; the window counts down, the arrival screen plays, and the result
// screen settles losses, rewards and the next requirement. The tests set those fields by hand and
// then step frames of known length, so each check falls at a known second. OpenWindow jumps close
// to the end of the window, and RunToResult builds on it to reach the battle result. The base
// fixture holds the advancement and event clocks still, so head-counts change only through the
// invasion.
class TianMoInvasionTest : public WorldEventFixture {
protected:
    // The task window is open with this many seconds left.
    void OpenWindow(int seconds) {
        login().isOpenRw = true;
        login().renwuTimer = seconds;
        // Clears the fraction of a second already gathered; with a leftover, a one-second window
        // could close a frame earlier than the half-second steps of the callers expect.
        gm().timer1 = 0;
    }
    // Runs the last second of the task window, then the whole arrival: the battle result screen is up.
    void RunToResult() {
        OpenWindow(1);
        Frame(0.5f, 2);  // the window closes and the arrival starts on this frame
        ASSERT_TRUE(Shown("TianMoJoinPanel"));
        // The frame that opened the arrival screen already counts, so 1 + 19 frames of 0.5 s make
        // the ten seconds of the sequence.
        Frame(0.5f, 19);
        ASSERT_TRUE(Shown("TianMoFightPanel"));
    }
    // The cast result is dereferenced at once, so the game must be started and the screen present
    // in its world. It need not be showing: the ranking test uses it while hidden.
    TianMoJoinPanel& Join() { return *dynamic_cast<TianMoJoinPanel*>(game().World().FindScreen("TianMoJoinPanel")); }
    Effect& Fx(const std::string& name) { return *Find("TianMoJoinPanel/" + name)->Get<Effect>(); }
};

TEST_F(TianMoInvasionTest, TheAnnouncementOpensTheTaskAndSeatsItsButton) {
    for (int firstTime : {0, 1}) {
        SCOPED_TRACE(firstTime == 0 ? "first invasion" : "later invasion");
        if (firstTime != 0) {
            login().isOpenRw = false;  // a new run on the same folder, without the first task window
            Begin();
        }
        login().tianmoFrist = firstTime;
        login().frist = 1;  // past the first-run guide, whose steps come first
        ASSERT_NE(gm().renwuBtn, nullptr);
        ASSERT_NE(gm().renwuPos, nullptr);
        ASSERT_FALSE(Shown("MainPanel/renwuBtn"));
        gm().isOpenRw = true;  // what the calamity check asks for
        Frame();
        // The request is consumed by the same frame that opens the window, so one request cannot
        // open it twice.
        EXPECT_FALSE(gm().isOpenRw);
        EXPECT_TRUE(login().isOpenRw);
        EXPECT_EQ(gm().titleTipTxt->GetText(), "大量天魔即将入侵");
        EXPECT_TRUE(gm().titleTipBg->ActiveSelf());
        EXPECT_TRUE(gm().renwuBtn->ActiveSelf());

        // 18 frames of 0.1 s give 1.8 s, just past the 1.7 s of wait and slide, so the button has
        // already been moved under its slot.
        Frame(0.1f, 18);  // 0.7 s wait and a 1 s slide
        EXPECT_EQ(gm().renwuBtn->Parent(), gm().renwuPos);
        EXPECT_FLOAT_EQ(gm().renwuBtn->scale.x, 1.2f);
        EXPECT_TRUE(gm().renWuRedImg->ActiveSelf());
        EXPECT_EQ(gm().ssfx6->ActiveSelf(), firstTime == 0);
        if (firstTime == 0) {
            // Only the task button stays live for a new player.
            const auto& buttons = RedImgManager::instance->mainBtns;
            for (std::size_t i = 0; i < buttons.size(); ++i) EXPECT_EQ(buttons[i]->interactable, i == 4) << i;
            // ... and it opens the task screen.
            Click("MainPanel/renwuBtn");
            EXPECT_TRUE(Shown("RenWuPanel"));
            EXPECT_EQ(Text("RenWuPanel/renwuTxt"), "生灵总战力需达到10万");
            // Opening the task screen is what clears the red mark that the announcement put on the
            // button.
            EXPECT_FALSE(gm().renWuRedImg->ActiveSelf());
            Click("RenWuPanel/closeBtn");
        }
    }
}

TEST_F(TianMoInvasionTest, TheTaskScreenNamesTheRequirement) {
    struct Case {
        std::string request, shown;
    };
    Screen& task = *game().World().FindScreen("RenWuPanel");
    // The requirement is stored as plain decimal text and shortened only for display. 万 is ten
    // thousand and 亿 a hundred million, so 250000000 reads 2.5亿.
    for (const Case& k : {Case{"100000", "10万"}, Case{"250000000", "2.5亿"}, Case{"200000", "20万"}}) {
        login().requestZl = k.request;
        task.Show();
        Frame();
        EXPECT_EQ(Text("RenWuPanel/renwuTxt"), "生灵总战力需达到" + k.shown);
        Click("RenWuPanel/closeBtn");
        EXPECT_FALSE(Shown("RenWuPanel"));
    }
}

TEST_F(TianMoInvasionTest, TheTaskScreensNumberForm) {
    struct Case {
        std::int64_t num;
        std::string text;
    };
    // Digits beyond the shown ones are cut, not rounded: 99999999 stays 9999万 instead of becoming
    // 1亿, and 1.25兆 shows as 1.2兆. A whole value drops its decimal, and past ten thousand 兆 the
    // units stack, so 3 followed by 16 zeros is 3万兆. Negative numbers come back unshortened.
    const Case cases[] = {{0, "0"},         {9999, "9999"},       {10000, "1万"},        {99999999, "9999万"},
                          {100000, "10万"}, {250000000, "2.5亿"}, {199999999999, "1999.9亿"},
                          {1250000000000, "1.2兆"}, {30000000000000000, "3万兆"}, {-5, "-5"},
                          {-123456, "-123456"}};
    for (const Case& k : cases) EXPECT_EQ(RenWuPanel::ExchangeReturnWan(k.num, 0, 0, 0), k.text) << k.num;
}

TEST_F(TianMoInvasionTest, TheTaskWindowCountsWholeSecondsAndSurvivesARestart) {
    gm().isOpenRw = true;
    Frame(1.0f, 100);
    // A full window is 180 seconds; a hundred one-second frames leave 80, shown as 01:20.
    EXPECT_EQ(login().renwuTimer, 80);
    EXPECT_EQ(gm().rwTimerShowTxt->GetText(), "01:20");
    Frame(5.0f);  // a long frame still counts one second
    EXPECT_EQ(login().renwuTimer, 79);

    Close();
    Begin();
    ASSERT_TRUE(login().isOpenRw);
    // The exact value is not fixed, because the window goes on counting during the frames that
    // pass the loading bar. The remaining steps are therefore derived from what is left.
    const int left = login().renwuTimer;
    EXPECT_LE(left, 79);
    EXPECT_GE(left, 70) << "the loading bar takes four seconds";
    EXPECT_TRUE(Shown("MainPanel/renwuBtn")) << "the task button is back in its slot";
    // Stops with one second left, so the next frame alone must close the window and start the
    // arrival.
    Frame(1.0f, left - 1);
    EXPECT_FALSE(Shown("TianMoJoinPanel"));
    Frame(1.0f);
    EXPECT_TRUE(Shown("TianMoJoinPanel"));
    EXPECT_FALSE(login().isOpenRw);
    // The countdown is refilled on closing, ready for the next invasion.
    EXPECT_EQ(login().renwuTimer, 180);
    EXPECT_FALSE(Shown("MainPanel/renwuBtn"));
}

TEST_F(TianMoInvasionTest, TheArrivalTakesTenSecondsThenShowsTheResult) {
    // 妖族 and 魔族 have the same grade and the same 500 beings in realm 1, so their power is equal,
    // while 灵族 is weaker despite coming first.
    SetRoster({Race("灵族", 1, {500}, 0), Race("妖族", 2, {0, 500}, 1), Race("魔族", 2, {0, 500}, 2)});
    OpenWindow(1);
    Frame(0.5f, 2);
    ASSERT_TRUE(Shown("TianMoJoinPanel"));  // frame 1 of the sequence
    EXPECT_TRUE(Fx("tianmoJoinFx").Playing());
    EXPECT_FALSE(Shown("TianMoJoinPanel/roleImg0"));

    Frame(0.5f, 4);  // 2.5 s
    EXPECT_FALSE(Shown("TianMoJoinPanel/tianmoImg"));
    Frame(0.5f);  // 3 s: the armies face each other
    EXPECT_TRUE(Shown("TianMoJoinPanel/tianmoImg"));
    EXPECT_FALSE(Shown("TianMoJoinPanel/tianmoJoinFx"));
    EXPECT_TRUE(Fx("bing").Playing());
    EXPECT_TRUE(Fx("bing1").Playing());
    for (const char* holder : {"roleImg0", "roleImg1", "roleImg2"}) {
        ASSERT_TRUE(Shown(std::string("TianMoJoinPanel/") + holder));
        // 妖族 and 魔族 tie for the highest power; the earlier in the roster leads.
        EXPECT_EQ(Find(std::string("TianMoJoinPanel/") + holder)->Get<Image>()->picture.glyph, "妖");
    }

    Frame(0.5f, 10);  // 8 s: lightning
    EXPECT_FALSE(Shown("TianMoJoinPanel/bing"));
    EXPECT_TRUE(Fx("shandianFx").Playing());
    Frame(0.5f, 3);  // 9.5 s
    EXPECT_FALSE(Shown("TianMoFightPanel"));
    Frame(0.5f);  // 10 s
    EXPECT_TRUE(Shown("TianMoFightPanel"));
    EXPECT_FALSE(Shown("TianMoJoinPanel"));
    // ActiveSelf reads the node's own flag. Shown would not do here, as the panel around it is
    // already closed; a flag left on would make the armies appear at once in the next arrival.
    EXPECT_FALSE(Find("TianMoJoinPanel/roleImg0")->ActiveSelf());
    EXPECT_FALSE(Find("TianMoJoinPanel/tianmoImg")->ActiveSelf());
}

TEST_F(TianMoInvasionTest, TheStrongestRaceLeadsAndTiesKeepRosterOrder) {
    SetRoster({Race("甲", 1, {100}, 4), Race("乙", 1, {300}, 5), Race("丙", 1, {200}, 6), Race("丁", 1, {300}, 7)});
    TianMoJoinPanel& join = Join();
    // The return value is the leader's picture number, here 5 for 乙. Grade and realm are equal
    // across the four, so the head-counts alone decide: 300, 300, 200, 100.
    EXPECT_EQ(join.RefreshRanking(), 5);
    std::vector<std::string> order;
    for (const auto& sl : join.slList) order.push_back(sl->name);
    EXPECT_EQ(order, (std::vector<std::string>{"乙", "丁", "丙", "甲"}));
    EXPECT_EQ(roster()[0]->name, "甲") << "the roster itself keeps its order";

    roster().clear();
    // An empty roster gives picture 0, and the list filled by the previous call must be emptied
    // too.
    EXPECT_EQ(join.RefreshRanking(), 0);
    EXPECT_TRUE(join.slList.empty());
}

// Worked through for 10000 beings: losing 10% leaves 9000, and 11% of the 1000 dead gives 110
// reborn. Losing 60% leaves 4000, and 11% of 6000 gives 660.
struct ResultCase {
    std::int64_t margin;  // combat power minus the requirement
    bool reduce;          // the player takes the reduce-losses offer
    const char* headline;
    std::int64_t realm0, reborn;  // of 10000 beings in realm 0: left, and reborn into realm 1 (11 % of the dead)
    std::int64_t origin;
    int will;
};

TEST_F(TianMoInvasionTest, TheBattleResultAppliesTheOutcomeAndRaisesTheRequirement) {
    const ResultCase cases[] = {
        {0, false, "战斗胜利", 9000, 110, 50, 10},     // exactly the requirement wins
        {123, false, "战斗胜利", 9000, 110, 50, 10},
        {-1, false, "战斗失败", 4000, 660, 0, 0},
        {-1, true, "战斗失败", 9000, 110, 0, 0},
    };
    for (const ResultCase& k : cases) {
        SCOPED_TRACE(std::to_string(k.margin) + (k.reduce ? " reduced" : ""));
        SetRoster({Race("人族", 1, {10000})});
        ui().purse.Set(Currency::BenYuan, 0);
        ui().purse.Set(Currency::YiZhi, 0);
        // Taken after SetRoster, which recomputes the combat power, and set before the battle
        // runs. A margin of -1 puts the requirement one above the power, the narrowest defeat.
        const std::int64_t request = ui().zhanLi - k.margin;
        login().requestZl = ToDecimal(request);
        RunToResult();

        const bool won = k.margin >= 0;
        EXPECT_EQ(Text("TianMoFightPanel/resultTxt"), k.headline);
        EXPECT_EQ(Shown("TianMoFightPanel/winBg"), won);
        EXPECT_EQ(Shown("TianMoFightPanel/winBg1"), won);
        EXPECT_EQ(Shown("TianMoFightPanel/failBg"), !won);
        EXPECT_EQ(Shown("TianMoFightPanel/GGBtn"), !won);
        if (won) {
            EXPECT_EQ(Text("TianMoFightPanel/winTxt"), "10%生灵殒命，殒命中11%进入轮回，随机投胎");
        } else {
            // Even the reduced case reads 60% here, because the text is checked before the offer
            // is taken. Its 10% loss shows only in the head-counts after the click.
            EXPECT_EQ(Text("TianMoFightPanel/failTxt"), "60%生灵殒命，殒命中11%进入轮回，随机投胎");
        }

        Click(k.reduce ? "TianMoFightPanel/GGBtn" : "TianMoFightPanel/quitBtn");
        EXPECT_FALSE(Shown("TianMoFightPanel"));
        EXPECT_EQ(Count(*roster()[0], 0), k.realm0);
        EXPECT_EQ(Count(*roster()[0], 1), k.reborn);
        EXPECT_EQ(ui().benYuan, k.origin);
        EXPECT_EQ(ui().wordsYiZhi, k.will);
        // The requirement rises by the same step after a win, a defeat or a reduced defeat,
        // counted from the old requirement and not from the player's power.
        EXPECT_EQ(login().requestZl, ToDecimal(request + 100000));
        EXPECT_EQ(roster()[0]->AllSum, std::to_string(k.realm0 + k.reborn)) << "the totals are recomputed";
        EXPECT_FALSE(Find("TianMoFightPanel/winBg")->ActiveSelf());
        EXPECT_FALSE(Find("TianMoFightPanel/failBg")->ActiveSelf());
        EXPECT_FALSE(Find("TianMoFightPanel/redImg")->ActiveSelf());
    }
}

TEST_F(TianMoInvasionTest, EachInvasionAsksForAHundredThousandMore) {
    EXPECT_EQ(login().requestZl, "100000");
    for (const char* next : {"200000", "300000"}) {
        // The same run is used for both rounds, so the second also proves that closing the result
        // leaves the game able to hold another invasion.
        RunToResult();
        Click("TianMoFightPanel/quitBtn");
        EXPECT_EQ(login().requestZl, next);
    }
}

}  // namespace
}  // namespace td::test
