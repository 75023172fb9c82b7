// Whole-second countdowns, cave-heaven income, the calamity check and the tribulation pop-up.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "sim/TimerManager.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Checks the timers that run beside the main game by setting a countdown or gauge, stepping frames
// and reading the result. Some countdowns lose at most one whole second per frame, while others
// subtract the real frame length. A full gauge brings either a tribulation or an invasion, chosen
// by a counter in the login data that outlives a restart. Load must come first, since the helpers
// reach into the running game's instances; HandOverWidgets then points the manager at the
// fixture's own buttons and texts so their state can be read directly.
class TimerManagerTest : public GameFixture {
protected:
    // Runs three short frames, 0.05 s together, without passing the loading bar. That is enough
    // for the timers; tests that click through a panel or compare head-counts call PassLoading
    // instead.
    void Load() {
        Start();
        Frame(1.0f / 60, 3);
    }
    TimerManager& tm() { return *TimerManager::instance; }
    LoginData& login() { return LoginGGData::instance->logindata; }
    UIManagers& ui() { return *UIManagers::instance; }
    std::vector<std::shared_ptr<ShengLing>>& roster() { return JsonManager::instance->allShengLing.ShengLingList; }
    // The invasion was asked for: still pending, or already turned into the task window.
    bool InvasionRequested() { return GameManagers::instance->isOpenRw || login().isOpenRw; }
    // A list container that does not exist counts as zero rows, so a check for zero also holds
    // when no list was built.
    std::size_t Rows() { return tm().TxtPos ? tm().TxtPos->ChildCount() : 0; }
    // One-second frames with the absorption point's window kept shut, so only cave heavens pay.
    void FramesWithoutAbsorption(int count) {
        for (int i = 0; i < count; ++i) {
            // Written before each frame, not once, so that a change made to it during one frame
            // cannot let the absorption point pay in the next.
            login().lingqiTime = 0;
            Frame(1.0f);
        }
    }

    // Stand-ins for the main screen's widgets this manager drives.
    Node kaiTianNode{"kaiTianBtn"};
    // Each reference is bound to a component of the node declared just above it. Members are
    // initialised in declaration order, so the node must stay first in its pair.
    Button& kaiTianBtn = kaiTianNode.Add<Button>();
    Node timeoverNode{"timeoverTxt"};
    td::Text& timeoverTxt = timeoverNode.Add<td::Text>();
    Node ciyuanNode{"ciyuanTimeTxt"};
    td::Text& ciyuanTimeTxt = ciyuanNode.Add<td::Text>();
    Node wulingNode{"wulingBtn"};
    Button& wulingBtn = wulingNode.Add<Button>();
    Node wulingTimeNode{"wulingTimeTxt"};
    td::Text& wulingTimeTxt = wulingTimeNode.Add<td::Text>();

    // Needs a started game, because tm() dereferences the current instance. A test that closes and
    // loads again has to hand the widgets over again.
    void HandOverWidgets() {
        tm().kaiTianBtn = &kaiTianBtn;
        tm().timeoverTxt = &timeoverTxt;
        tm().ciyuanTimeTxt = &ciyuanTimeTxt;
        tm().wulingBtn = &wulingBtn;
        tm().wulingTimeTxt = &wulingTimeTxt;
    }
};

TEST_F(TimerManagerTest, AFiveSecondFrameCountsOneSecondOfEachWholeSecondCountdown) {
    Load();
    HandOverWidgets();
    login().kaitianTimer = 10;
    login().ciyuanTimer = 10;
    login().ciyuanNum = 0;
    login().wulingTimer = 10;
    // Two seconds are left but the frame lasts five, so this countdown passes zero within it. It
    // restarts at a full 60 and does not carry the extra three seconds over.
    tm().kaipiTime = 2;
    const float jinghua = tm().jinghuaTime;
    Frame(5);
    EXPECT_EQ(login().kaitianTimer, 9);
    EXPECT_EQ(login().ciyuanTimer, 9);
    EXPECT_EQ(login().wulingTimer, 9);
    EXPECT_FLOAT_EQ(tm().kaipiTime, 60);
    // The material cooldown, unlike the whole-second ones, loses all five seconds of the frame.
    EXPECT_FLOAT_EQ(tm().jinghuaTime, jinghua - 5);
    EXPECT_EQ(timeoverTxt.GetText(), "00:09");
    EXPECT_EQ(ciyuanTimeTxt.GetText(), "00:09");
    EXPECT_EQ(wulingTimeTxt.GetText(), "00:09");
    EXPECT_EQ(wulingBtn.Refusal(), "00:09后可再次开启");
    EXPECT_FALSE(kaiTianBtn.interactable);
    EXPECT_FALSE(wulingBtn.interactable);
    // A second long frame again takes one second. The four seconds left over from the first are
    // not paid back later, which would have pushed the value below 8.
    Frame(5);
    EXPECT_EQ(login().kaitianTimer, 8);
    EXPECT_EQ(login().wulingTimer, 8);
}

TEST_F(TimerManagerTest, MaterialCooldownsRunOnlyWhileTheirFlagIsSet) {
    Load();
    EXPECT_TRUE(tm().isJinghuaLimit && tm().istlingzhiLimit && tm().isyihuoLimit);
    tm().jinghuaTime = tm().lingzhiTime = tm().yihuoTime = 180;
    // With only this flag cleared, ten seconds bring the other two from 180 to 170 while this one
    // stands still.
    tm().istlingzhiLimit = false;
    Frame(1.0f, 10);
    EXPECT_FLOAT_EQ(tm().jinghuaTime, 170);
    EXPECT_FLOAT_EQ(tm().lingzhiTime, 180);
    EXPECT_FLOAT_EQ(tm().yihuoTime, 170);
}

// The world-opening and world-refresh countdowns share one accumulator; both must still count real
// seconds at any frame rate.
TEST_F(TimerManagerTest, WorldOpeningAndRefreshCountdownsBothKeepRealTime) {
    for (const float dt : {1.0f / 60, 1.0f / 30, 0.1f, 0.5f}) {
        Load();
        HandOverWidgets();
        login().kaitianTimer = 10;
        login().ciyuanTimer = 20;
        login().ciyuanNum = 0;
        float t = 0;
        float kaiTianDone = -1;
        float ciYuanDone = -1;
        // The 30 s limit ends the loop if a countdown stalls. Its finish time then stays at -1 and
        // the comparison below fails, so the test does not hang.
        while (t < 30 && (kaiTianDone < 0 || ciYuanDone < 0)) {
            Frame(dt);
            t += dt;
            if (kaiTianDone < 0 && login().kaitianTimer == 0) kaiTianDone = t;
            // The end is read from the charge count and not from the timer, because the timer is
            // refilled as soon as it runs out and may not be seen at zero.
            if (ciYuanDone < 0 && login().ciyuanNum == 1) ciYuanDone = t;
        }
        EXPECT_NEAR(kaiTianDone, 10, 0.5) << "frame " << dt;
        EXPECT_NEAR(ciYuanDone, 20, 0.5) << "frame " << dt;
        EXPECT_TRUE(kaiTianBtn.interactable) << "frame " << dt;
        EXPECT_FALSE(timeoverNode.ActiveSelf()) << "frame " << dt;
        // The loop stops on the very frame that brings the charge, so the new countdown has not
        // yet lost a second.
        EXPECT_EQ(login().ciyuanTimer, 180) << "the next charge starts";
        EXPECT_TRUE(ciyuanNode.ActiveSelf());
        Close();
    }
}

TEST_F(TimerManagerTest, TheWorldOpeningButtonIsLockedWhileItsCountdownRuns) {
    Load();
    HandOverWidgets();
    // Hidden beforehand, so the check that follows proves the running countdown itself brings the
    // text back.
    timeoverNode.SetActive(false);
    login().kaitianTimer = 2;
    Frame(0.25f);
    EXPECT_TRUE(timeoverNode.ActiveSelf());
    EXPECT_FALSE(kaiTianBtn.interactable);
    // Together with the first frame this makes 1.25 s: one second has gone from the two, with a
    // quarter second to spare. Four more frames reach 2.25 s and end the countdown.
    Frame(0.25f, 4);
    EXPECT_EQ(login().kaitianTimer, 1);
    EXPECT_EQ(timeoverTxt.GetText(), "00:01");
    EXPECT_EQ(kaiTianBtn.Refusal(), "00:01后可再次开启") << "a refused tap says how long is left";
    Frame(0.25f, 4);
    EXPECT_EQ(login().kaitianTimer, 0);
    EXPECT_FALSE(timeoverNode.ActiveSelf());
    EXPECT_TRUE(kaiTianBtn.interactable);
    EXPECT_EQ(kaiTianBtn.Refusal(), "");
    // Idle afterwards: the button is left alone.
    kaiTianBtn.interactable = false;
    // The button was just switched off by hand. A manager that enabled it on every idle frame, and
    // not only when the countdown ends, would turn it back on here.
    Frame(1.0f, 3);
    EXPECT_FALSE(kaiTianBtn.interactable);
    EXPECT_EQ(login().kaitianTimer, 0);
}

TEST_F(TimerManagerTest, RefreshChargesStopAtThree) {
    struct Case {
        int ciyuanNum;
        int expectedNum;
        int expectedTimer;
        bool textShown;
    };
    // Below a full stock, the ending countdown adds one charge and starts over at 180. Reaching
    // three, or already being there, leaves the timer at 0 and hides its text.
    const Case cases[] = {
        {0, 1, 180, true},
        {1, 2, 180, true},
        {2, 3, 0, false},
        {3, 3, 0, false},  // a record already full is never raised above three
    };
    Load();
    HandOverWidgets();
    for (const Case& c : cases) {
        login().ciyuanNum = c.ciyuanNum;
        login().ciyuanTimer = 1;
        // A frame of a full second completes the last second whatever fraction has been gathered
        // before it.
        Frame(1.0f);
        EXPECT_EQ(login().ciyuanNum, c.expectedNum) << "from " << c.ciyuanNum;
        EXPECT_EQ(login().ciyuanTimer, c.expectedTimer) << "from " << c.ciyuanNum;
        EXPECT_EQ(ciyuanNode.ActiveSelf(), c.textShown) << "from " << c.ciyuanNum;
    }
    // A full stock stays full however long the game runs.
    Frame(5.0f, 10);
    EXPECT_EQ(login().ciyuanNum, 3);
}

TEST_F(TimerManagerTest, RefreshChargesRefillOneEvery180Seconds) {
    Load();
    HandOverWidgets();
    login().ciyuanNum = 0;
    login().ciyuanTimer = 180;
    // One second short of the first charge. The next frame brings it, and 360 more bring two
    // further charges, 540 seconds for the full three.
    Frame(1.0f, 179);
    EXPECT_EQ(login().ciyuanNum, 0);
    EXPECT_EQ(ciyuanTimeTxt.GetText(), "00:01");
    Frame(1.0f);
    EXPECT_EQ(login().ciyuanNum, 1);
    Frame(1.0f, 360);
    EXPECT_EQ(login().ciyuanNum, 3);
    EXPECT_EQ(login().ciyuanTimer, 0);
    EXPECT_FALSE(ciyuanNode.ActiveSelf());
}

TEST_F(TimerManagerTest, CaveHeavensOfTheEnergyKindPayEvery60Seconds) {
    struct Case {
        const char* type;
        int lv;
        int effect;
        std::int64_t pays;
    };
    // At level 3 an effect of 1000 pays 5000, at level 1 an effect of 1500 pays just 1500, and the
    // other kind pays nothing at any time.
    const Case cases[] = {
        {"灵气加成", 3, 1000, 5000},
        {"灵气加成", 1, 1500, 1500},
        {"突破加成", 3, 1000, 0},
    };
    for (const Case& c : cases) {
        Load();
        CSVTest::instance->dongtianAllList.dongTianOwnList = {DongTian{"青竹洞天", c.type, c.lv, 0, c.effect, "1", 0, 10}};
        tm().kaipiTime = 60;
        ui().purse.Set(Currency::LingQi, 100);
        // Stops a second before the payment is due, so neither an early payment nor a gradual one
        // would go unnoticed. The second round of 60 shows that the countdown restarts.
        FramesWithoutAbsorption(59);
        EXPECT_EQ(ui().lingQi, 100) << c.type << " lv " << c.lv;
        FramesWithoutAbsorption(1);
        EXPECT_EQ(ui().lingQi, 100 + c.pays) << c.type << " lv " << c.lv;
        FramesWithoutAbsorption(60);
        EXPECT_EQ(ui().lingQi, 100 + 2 * c.pays) << c.type << " lv " << c.lv;
        Close();
    }
}

TEST_F(TimerManagerTest, CaveHeavenIncomeAddsEveryOwnedEnergyCaveHeaven) {
    Load();
    CSVTest::instance->dongtianAllList.dongTianOwnList = {
        DongTian{"青竹洞天", "灵气加成", 3, 0, 1000, "1", 0, 10},
        DongTian{"白云洞天", "突破加成", 2, 1, 2, "1", 2, 15},
        DongTian{"栖霞洞天", "灵气加成", 1, 0, 1500, "1", 1, 10},
    };
    // Half a second is left, so a single one-second frame triggers the payment: 5000 from the
    // first and 1500 from the third, with the 突破加成 one between them skipped.
    tm().kaipiTime = 0.5f;
    ui().purse.Set(Currency::LingQi, 0);
    FramesWithoutAbsorption(1);
    EXPECT_EQ(ui().lingQi, 6500);
    EXPECT_FLOAT_EQ(tm().kaipiTime, 60);
}

TEST_F(TimerManagerTest, TheGaugeTriggersAtExactlyOneHundred) {
    struct Case {
        float gauge;
        bool triggers;
    };
    for (const Case c : {Case{99.9f, false}, Case{100.0f, true}}) {
        Load();
        // A count of zero makes the next filling a tribulation; with two already counted it would
        // be an invasion and no panel would show.
        login().tianmoNum = 0;
        ui().liangJie = c.gauge;
        Frame(1.0f / 60);
        EXPECT_EQ(login().tianmoNum, c.triggers ? 1 : 0) << c.gauge;
        EXPECT_FLOAT_EQ(ui().liangJie, c.triggers ? 0 : c.gauge) << c.gauge;
        EXPECT_EQ(Shown("TianJiePanel"), c.triggers) << c.gauge;
        Close();
    }
}

TEST_F(TimerManagerTest, ATribulationBreaksThroughOnePercentAndKillsFivePercentOfOneRace) {
    Start();
    PassLoading();
    ASSERT_EQ(roster().size(), 1u);
    // At this level the reborn share is 12%. Advancement comes before the deaths: 100 of 10000
    // move up, then 5% is taken from both the 9900 and the 100. Of the 500 dead, 60 return in
    // realm 1, which ends at 100 - 5 + 60 = 155.
    CloneManager::instance->fazheLv[3] = 2;
    ui().liangJie = 100;
    Frame(1.0f / 60);
    ASSERT_TRUE(Shown("TianJiePanel"));
    EXPECT_EQ(Text("TianJiePanel/TxtPos/tianjieTxtPre/resultTxt"),
              "<color=#FFFFFF>人族</color>1%凡体境生灵突破境界，5%生灵殒命，殒命中12%进入轮回，随机投胎");
    // 100 of 10000 break through; 495 and 5 die; 12 % of 500 are reborn in realm 1.
    EXPECT_EQ(roster()[0]->jingJieNums, (std::vector<std::string>{"9405", "155", "0", "0", "0", "0", "0", "0"}));
    Click("TianJiePanel/quitBtn");
    EXPECT_FALSE(Shown("TianJiePanel"));
    EXPECT_EQ(Rows(), 1u);
}

TEST_F(TimerManagerTest, AnEmptyRosterMeansATribulationStrikesNobody) {
    Load();
    roster().clear();
    login().tianmoNum = 0;
    ui().liangJie = 100;
    Frame(1.0f / 60);
    // The filling is still used up: the count rises and the gauge empties, although there is no
    // race to strike and so neither a panel nor a row.
    EXPECT_EQ(login().tianmoNum, 1);
    EXPECT_FLOAT_EQ(ui().liangJie, 0);
    EXPECT_FALSE(Shown("TianJiePanel"));
    EXPECT_EQ(Rows(), 0u);
}

// Two tribulations, then an invasion, then tribulations again; the count survives restarts.
TEST_F(TimerManagerTest, GaugeFillingsBringTwoTribulationsThenAnInvasionAcrossRestarts) {
    struct Filling {
        bool tribulation;
        int tianmoNumAfter;
    };
    // The count is not set by hand here. Each round reads what the previous run left on closing,
    // giving 1, 2, back to 0 with the invasion, then 1 again.
    const Filling fillings[] = {{true, 1}, {true, 2}, {false, 0}, {true, 1}};
    for (const Filling& f : fillings) {
        Start();
        PassLoading();
        const std::string before = roster()[0]->jingJieNums[0];
        ui().liangJie = 100;
        Frame(1.0f / 60);
        EXPECT_FLOAT_EQ(ui().liangJie, 0);
        EXPECT_EQ(login().tianmoNum, f.tianmoNumAfter);
        EXPECT_EQ(Shown("TianJiePanel"), f.tribulation);
        EXPECT_EQ(Rows(), f.tribulation ? 1u : 0u) << "a new run starts with an empty list";
        // An invasion request leaves the head-counts alone at this point; only a tribulation
        // changes them on the frame that fills the gauge.
        EXPECT_EQ(roster()[0]->jingJieNums[0] != before, f.tribulation);
        if (f.tribulation) {
            EXPECT_FALSE(GameManagers::instance->isOpenRw);
        } else {
            EXPECT_TRUE(InvasionRequested());
        }
        Close();
    }
}

TEST_F(TimerManagerTest, RowsOfEarlierTribulationsStayInTheList) {
    Start();
    PassLoading();
    // Starting from zero makes both fillings tribulations, so each adds a row; a third would ask
    // for an invasion.
    login().tianmoNum = 0;
    ui().liangJie = 100;
    Frame(1.0f / 60);
    Click("TianJiePanel/quitBtn");
    ui().liangJie = 100;
    Frame(1.0f / 60);
    EXPECT_TRUE(Shown("TianJiePanel"));
    EXPECT_EQ(Rows(), 2u);
    EXPECT_EQ(login().tianmoNum, 2);
}

TEST_F(TimerManagerTest, TheMiniGameCooldownHasItsOwnAccumulator) {
    Load();
    HandOverWidgets();
    login().kaitianTimer = 3;
    login().wulingTimer = 3;
    // Six half-second frames are exactly three seconds, so both countdowns must end together. If
    // one used up seconds meant for the other, it would still be above zero here.
    Frame(0.5f, 6);
    EXPECT_EQ(login().kaitianTimer, 0);
    EXPECT_EQ(login().wulingTimer, 0);
    EXPECT_TRUE(wulingBtn.interactable);
    EXPECT_FALSE(wulingTimeNode.ActiveSelf());
}

}  // namespace
}  // namespace td::test
