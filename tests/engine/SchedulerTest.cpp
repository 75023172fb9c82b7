// Delayed calls, routines, tweens and eases.
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "engine/Ease.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "engine/Tweens.h"

namespace td {
namespace {

TEST(SchedulerTest, DelayedCallsFireOnTheFirstFrameTheirTimeHasPassed) {
    Scheduler s;
    std::vector<int> fired;
    s.Delay(1.0f, [&] { fired.push_back(1); });
    s.Delay(0.0f, [&] { fired.push_back(0); });
    s.Run(0.5f);
    EXPECT_EQ(fired, std::vector<int>{0});
    // The two steps add up to exactly 1, and a delay that is just reached counts as passed.
    s.Run(0.5f);
    EXPECT_EQ(fired, (std::vector<int>{0, 1}));
    // A call scheduled by a call waits for the next run.
    s.Delay(0, [&] { s.Delay(0, [&] { fired.push_back(2); }); });
    s.Run(0.1f);
    EXPECT_EQ(fired.size(), 2u);
    s.Run(0.1f);
    EXPECT_EQ(fired.back(), 2);
}

// Logs one entry per stretch between waits, so the log shows how far the routine has got. The log
// is held by reference across the waits and must outlive the routine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitSeconds{2};
    log.push_back("two seconds");
}

TEST(SchedulerTest, RoutinesRunToTheirFirstWaitAndResumeWhenDue) {
    Scheduler s;
    std::vector<std::string> log;
    s.Start(Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"start"});
    s.Run(0.016f);
    EXPECT_EQ(log.back(), "frame");
    // The wait of 2 is first reached inside the 0.016 run, so 1.5 leaves it short and the next 0.5
    // completes it.
    s.Run(1.5f);
    EXPECT_EQ(log.size(), 2u);
    s.Run(0.5f);
    EXPECT_EQ(log.back(), "two seconds");
    EXPECT_EQ(s.Pending(), 0u);
}

TEST(SchedulerTest, ACancelledRoutineNeverResumes) {
    Scheduler s;
    std::vector<std::string> log;
    Node owner("owner");
    s.Start(Steps(log), &owner);
    s.CancelOwnedBy(owner);
    // Longer than both waits together, so a routine still queued would have logged more than its
    // "start".
    s.Run(5);
    EXPECT_EQ(log.size(), 1u);
}

TEST(TweenTest, TweensWaitTheirDelayEaseAndComplete) {
    Tweens tweens;
    Node n("n");
    n.position.x = 100;
    bool done = false;
    tweens.LocalMoveX(n, 0, 1).SetDelay(1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // This uses up the delay exactly, so x has not moved; the next 0.5 is half of the move, from
    // 100 to 50.
    tweens.Advance(1);
    EXPECT_FLOAT_EQ(n.position.x, 100);
    tweens.Advance(0.5f);
    EXPECT_FLOAT_EQ(n.position.x, 50);
    tweens.Advance(0.5f);
    EXPECT_FLOAT_EQ(n.position.x, 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(tweens.Count(), 0u);
}

TEST(TweenTest, ShakeReturnsHomeAndScaleYLeavesOtherAxes) {
    Tweens tweens;
    Node n("n");
    n.position = {5, 6, 0};
    n.scale = {2, 1, 1};
    tweens.Shake(n, 0.5f, 20);
    tweens.ScaleY(n, 0, 1);
    tweens.Advance(0.25f);
    // By now 1.25 seconds have passed against lengths of 0.5 and 1. The exact comparisons need
    // both tweens to land on their end values, not just near them.
    tweens.Advance(1);
    EXPECT_EQ(n.position, (Vec3{5, 6, 0}));
    EXPECT_EQ(n.scale, (Vec3{2, 0, 1}));
}

TEST(TweenTest, APingPongGoesThereAndBackWithOneTweenUntilKilled) {
    Tweens tweens;
    Node n("n");
    n.scale = {1, 1, 1};
    const std::uint64_t id = tweens.Scale(n, {2, 2, 1}, 1).SetEase(Ease::Linear).PingPong().Id();
    // One cycle is 2 seconds: 1 up to 2, then 1 back down. Ending at scale 1 lets the next cycle
    // repeat the same numbers.
    for (int cycle = 0; cycle < 3; ++cycle) {
        tweens.Advance(0.5f);
        EXPECT_FLOAT_EQ(n.scale.x, 1.5f);
        tweens.Advance(0.5f);
        EXPECT_FLOAT_EQ(n.scale.x, 2);
        tweens.Advance(0.25f);
        EXPECT_FLOAT_EQ(n.scale.x, 1.75f) << "the way back starts on the next frame";
        tweens.Advance(0.75f);
        EXPECT_FLOAT_EQ(n.scale.x, 1);
        EXPECT_EQ(tweens.Count(), 1u);
    }
    tweens.Kill(id);
    // A tween still alive would have moved the scale to 1.5 here.
    tweens.Advance(0.5f);
    EXPECT_EQ(tweens.Count(), 0u);
    EXPECT_FLOAT_EQ(n.scale.x, 1);
}

TEST(TweenTest, TweensStartedByCompletionsRunFromTheNextFrame) {
    Tweens tweens;
    Node n("n");
    int legs = 0;
    // Each completion starts the next leg through the captured reference, so leg must stay alive
    // while its tweens can complete.
    std::function<void()> leg = [&] {
        ++legs;
        tweens.LocalMoveX(n, static_cast<float>(legs * 10), 1).SetEase(Ease::Linear).OnComplete(leg);
    };
    leg();
    // Eight halves are 4 seconds: four legs finish, leaving x at 40, and the fourth completion
    // starts a fifth that has not moved yet.
    for (int i = 0; i < 8; ++i) tweens.Advance(0.5f);
    EXPECT_EQ(legs, 5);
    EXPECT_FLOAT_EQ(n.position.x, 40);
    EXPECT_EQ(tweens.Count(), 1u);
}

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::OutCirc, Ease::InSine, Ease::InOutCirc, Ease::OutBack}) {
        EXPECT_NEAR(Evaluate(e, 0), 0, 1e-6);
        EXPECT_NEAR(Evaluate(e, 1), 1, 1e-6);
    }
    // Out-quad is 1 - (1 - t)², so halfway gives 1 - 0.25 = 0.75.
    EXPECT_NEAR(Evaluate(Ease::OutQuad, 0.5f), 0.75f, 1e-6);
    EXPECT_NEAR(Evaluate(Ease::InSine, 0.5f), 1 - std::cos(3.14159265f / 4), 1e-6);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
    EXPECT_LT(Evaluate(Ease::InOutCirc, 0.25f), 0.25f);
}

}  // namespace
}  // namespace td
