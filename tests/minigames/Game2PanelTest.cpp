// The ring puzzle: coupled turns, the switch, the 5-second lock, the win check, skip, reward and cooldown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "minigames/Game2Panel.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Plays the ring puzzle through clicks and simulated time. Open forces the target and the four
// start values, and each press then adds steps to quanAnglesValue. A ring is lit when its value
// modulo 5 equals the target, and the puzzle is solved when all four are. A turn locks the
// buttons, so Rotate also runs the lock out before the next press. The reward page appears only
// some time after the solution, which is why the tests step time before looking for it. The later
// tests follow the reward and the cooldown into UIManagers, the login data and the main panel.
class Game2PanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        Frame();
        LoginGGData::instance->logindata.frist = 1;  // past the first-run guide
    }
    // Opens a puzzle with the target and the four starting values forced.
    Game2Panel& Open(int target, std::vector<int> starts) {
        // The order matters: the target is drawn first, then rings 0 to 3.
        random().ForceInts({target, starts[0], starts[1], starts[2], starts[3]});
        auto& puzzle = static_cast<Game2Panel&>(OpenPanel(PanelId::Game2));
        Frame();
        return puzzle;
    }
    void Switch() { Click("Game2Panel/Frame/qiehuanBtn"); }
    // A turn and its 5-second lock.
    void Rotate() {
        Click("Game2Panel/Frame/xuanzhuanBtn");
        // Ten frames of half a second make the 5 seconds; with fewer, the next press could fall
        // inside the lock and be ignored.
        Frame(0.5f, 10);
    }
    // A marker is lit when it shows its ring's picture from quanSp2, so the test reads what the
    // player sees, not the value.
    bool Lit(Game2Panel& p, int ring) { return p.quanTargetImgs[ring]->picture == p.quanSp2[ring]; }
};

TEST_F(Game2PanelTest, TurnsMoveTheCoupledRingsAndTheWinIsJudgedAfterTheLock) {
    struct Case {
        const char* what;
        int target;
        std::vector<int> starts;
        std::string presses;  // s: switch, r: rotate
        std::vector<int> values;
        bool solved;
    };
    // Values are plain step counts and are never wrapped. In "five turns of a pair", ring 0 goes 1
    // + 5 * 2 = 11 and ring 1 goes 1 + 5 = 6; three switches and a turn then bring ring 3 from 0
    // to 1. All four leave 1 modulo 5, so target 1 is met.
    const Case cases[] = {
        {"selection 0 turns ring 0 twice and ring 1 once", 4, {1, 1, 1, 1}, "r", {3, 2, 1, 1}, false},
        {"selection 1 turns ring 1 once and ring 2 twice", 4, {0, 0, 0, 0}, "sr", {0, 1, 2, 0}, false},
        {"selection 2 turns ring 2 twice and ring 3 once", 4, {0, 0, 0, 0}, "ssr", {0, 0, 2, 1}, false},
        {"selection 3 turns the innermost ring alone", 4, {0, 0, 0, 0}, "sssr", {0, 0, 0, 1}, false},
        {"four switches come back to selection 0", 4, {0, 0, 0, 0}, "ssssr", {2, 1, 0, 0}, false},
        {"the innermost ring alone solves it", 3, {3, 3, 3, 2}, "sssr", {3, 3, 3, 3}, true},
        {"values count on past 5", 2, {0, 1, 0, 1}, "rsssr", {2, 2, 0, 2}, false},
        {"a sequence that solves it", 4, {0, 2, 2, 3}, "rrssr", {4, 4, 4, 4}, true},
        {"five turns of a pair come round again", 1, {1, 1, 1, 0}, "rrrrrsssr", {11, 6, 1, 1}, true},
        {"the inner pair, then the innermost ring", 0, {0, 0, 4, 4}, "ssrsr", {0, 0, 6, 6}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Game2Panel& p = Open(c.target, c.starts);
        // The expected values count the switches from selection 0, so each newly opened puzzle has
        // to start there and not at the last case's selection.
        for (char press : c.presses) press == 's' ? Switch() : Rotate();
        EXPECT_EQ(p.quanAnglesValue, c.values);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(Lit(p, k), c.values[k] % 5 == c.target) << "ring " << k;
        EXPECT_EQ(p.Solved(), c.solved);
        // Two more seconds, longer than the 1.5 s the reward takes to show.
        Frame(0.5f, 4);
        EXPECT_EQ(Shown("Game2Panel/completePanel"), c.solved);
        // Closed even when the reward is showing, so the next case opens a fresh puzzle.
        p.CloseBtn();
    }
}

TEST_F(Game2PanelTest, APuzzleCanStartSolved) {
    Game2Panel& p = Open(2, {2, 2, 2, 2});
    // The effect for a solved puzzle plays from the start, without any turn.
    EXPECT_TRUE(p.huanSpFxs[0]->GetNode().ActiveSelf());
    // One second is too early for the reward and two are enough, which brackets its 1.5 s delay.
    Frame(0.5f, 2);
    EXPECT_FALSE(Shown("Game2Panel/completePanel"));
    Frame(0.5f, 2);
    EXPECT_TRUE(Shown("Game2Panel/completePanel"));
    // Values 2, 7, 12 and 2 all show symbol 2.
    p.quanAnglesValue = {2, 7, 12, 2};
    EXPECT_TRUE(p.Solved());
}

TEST_F(Game2PanelTest, ATurnLocksBothButtonsForFiveSecondsAndUnlightsMarkersAtOnce) {
    Game2Panel& p = Open(1, {1, 1, 0, 0});
    ASSERT_TRUE(Lit(p, 0));
    ASSERT_TRUE(Lit(p, 1));
    Click("Game2Panel/Frame/xuanzhuanBtn");
    EXPECT_FALSE(p.xuanzhuanBtn->interactable);
    EXPECT_FALSE(p.qiehuanBtn->interactable);
    EXPECT_FALSE(Lit(p, 0)) << "a ring that leaves the target goes dark at once";
    EXPECT_FALSE(Lit(p, 1));
    // The press itself adds the steps, 1 + 2 = 3 and 1 + 1 = 2, while the rings are still turning
    // on screen; this is why the markers can go dark at once.
    EXPECT_EQ(p.quanAnglesValue, (std::vector<int>{3, 2, 0, 0}));
    // A tap during the lock does nothing but say why.
    Click("Game2Panel/Frame/xuanzhuanBtn");
    EXPECT_EQ(p.quanAnglesValue, (std::vector<int>{3, 2, 0, 0}));
    EXPECT_EQ(Text("Overlay/TextTip/Text"), "阵纹流转中，请稍候");
    Frame(0.5f, 9);  // the two taps' frames and 4.5 s
    // Still locked just short of 5 seconds; the next half second crosses the end of the lock.
    EXPECT_TRUE(p.isGo);
    Frame(0.5f, 1);
    EXPECT_FALSE(p.isGo);
    EXPECT_TRUE(p.xuanzhuanBtn->interactable);
    EXPECT_TRUE(p.qiehuanBtn->interactable);
    // The timer is back at its full length, ready for the next lock.
    EXPECT_FLOAT_EQ(p.timer, Game2Panel::kLockSeconds);
}

TEST_F(Game2PanelTest, TheRingsTurnTowardTheirTargetsAndShowTheirSymbolsAtTheMark) {
    Game2Panel& p = Open(0, {0, 0, 0, 0});
    Rotate();
    // More than 6 seconds in small steps, so the turning has time to settle within the tolerance.
    Frame(1.0f / 60, 400);
    // One step is 360 / 5 = 72 degrees, so ring 0 turns 144 and ring 1 turns 72. The remainder
    // folds the difference into -180 to 180, so whole extra turns still match.
    EXPECT_NEAR(std::remainder(p.quan5->rotation - 144, 360.0f), 0, 0.05);
    EXPECT_NEAR(std::remainder(p.quan4->rotation - 72, 360.0f), 0, 0.05);
    EXPECT_FLOAT_EQ(p.quan51->rotation, p.quan5->rotation);
    // Ring 0 shows symbol 2 at the top mark now.
    Node* symbol = p.quan51->Find("sym_2");
    ASSERT_NE(symbol, nullptr);
    EXPECT_NEAR(symbol->position.x, 0, 0.5);
    EXPECT_LT(symbol->position.y, 0);
}

TEST_F(Game2PanelTest, SkippingPaysLikeSolvingAndStartsTheCooldownThatLocksTheMainButton) {
    // No start value is 0 modulo 5, so only the skip can bring up the reward.
    Open(0, {1, 2, 3, 4});
    const auto origin = UIManagers::instance->benYuan;
    const int will = UIManagers::instance->wordsYiZhi;
    Click("Game2Panel/Frame/skipBtn");
    EXPECT_TRUE(Shown("Game2Panel/completePanel"));
    Click("Game2Panel/completePanel/Frame/completeQuitBtn");
    EXPECT_EQ(UIManagers::instance->benYuan, origin + 20);
    EXPECT_EQ(UIManagers::instance->wordsYiZhi, will + 5);
    EXPECT_FALSE(Shown("Game2Panel"));
    EXPECT_EQ(LoginGGData::instance->logindata.wulingTimer, 180);
    Frame();
    EXPECT_FALSE(MainPanel::instance->game2Btn->interactable);
    EXPECT_TRUE(Shown("MainPanel/game2Btn/wulingTimeTxt"));
    // One second more than the cooldown of 180, so that it surely reaches 0.
    Frame(1.0f, 181);
    EXPECT_EQ(LoginGGData::instance->logindata.wulingTimer, 0);
    EXPECT_TRUE(MainPanel::instance->game2Btn->interactable);
}

TEST_F(Game2PanelTest, TheBackKeyClosesThePuzzleUnpaidButTakesAShownReward) {
    auto back = [this] {
        // The key is only queued here; the frame that follows handles it.
        game().GetScene().Queue({InputKind::Key, {}, kKeyBack});
        Frame();
    };
    Open(0, {1, 2, 3, 4});
    back();
    EXPECT_FALSE(Shown("Game2Panel"));
    EXPECT_EQ(LoginGGData::instance->logindata.wulingTimer, 0);
    Open(0, {1, 2, 3, 4});
    Click("Game2Panel/Frame/skipBtn");
    // Read after the skip, so the 20 points can only come from the back key and not from the skip
    // itself.
    const auto origin = UIManagers::instance->benYuan;
    back();
    EXPECT_EQ(UIManagers::instance->benYuan, origin + 20);
    EXPECT_EQ(LoginGGData::instance->logindata.wulingTimer, 180);
}

TEST_F(Game2PanelTest, ClosingPaysNothingAndDropsAPendingReward) {
    Open(3, {3, 3, 3, 3});  // solved at once: the reward would show 1.5 s later
    Click("Game2Panel/Frame/closeBtn");
    // Three seconds, well past the moment when the dropped reward would have appeared.
    Frame(0.5f, 6);
    EXPECT_EQ(LoginGGData::instance->logindata.wulingTimer, 0);
    Open(0, {1, 2, 3, 4});
    Frame(0.5f, 6);
    EXPECT_FALSE(Shown("Game2Panel/completePanel")) << "a new puzzle starts without the old reward";
}

}  // namespace
}  // namespace td::test
