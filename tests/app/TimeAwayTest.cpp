// A frame a minute or more after the one before is time away: the world's clocks skip it, and the offline
// earnings are offered for it as for time with the game closed. Shorter gaps play as ordinary frames.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "app/GameWorld.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "sim/OutOnlinePanel.h"
#include "sim/TimerManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class TimeAwayTest : public GameFixture {
protected:
    // A game that was saved just now, past its loading bar and its start offer, at world level 0 and law 0.
    void PlayJustSaved() {
        Start();
        PassLoading();
        Frame();
        ASSERT_FALSE(Shown("OutOnlinePanel")) << "a new game has no time away";
        UIManagers::instance->level = 0;
        CloneManager::instance->fazheLv[0] = 0;
    }
    OutOnlinePanel& Panel() { return *game().World().FindScreen<OutOnlinePanel>("OutOnlinePanel"); }
};

TEST_F(TimeAwayTest, AGapOfAMinuteOrMoreIsOfferedAndNotFedToTheClocks) {
    struct Case {
        const char* name;
        float gap;
        int low, high;  // 0, 0: no offer, and the clocks run through the gap
        const char* line;
    };
    const Case cases[] = {
        {"59 seconds", 59, 0, 0, ""},
        {"one minute", 60, 50, 69, "离开 1分钟"},
        {"ten minutes hidden", 600, 500, 690, "离开 10分钟"},
        {"a night asleep", 8 * 3600, 1500, 2070, "离开 8小时，收益最多按30分钟计"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayJustSaved();
        const float advance = GameManagers::instance->timer;
        const float income = TimerManager::instance->kaipiTime;
        const std::int64_t lingQi = UIManagers::instance->lingQi;
        Frame(c.gap);
        Frame();  // the offer comes with the next frame, as at the start
        if (c.high == 0) {
            EXPECT_FALSE(Shown("OutOnlinePanel"));
            EXPECT_NEAR(GameManagers::instance->timer, advance - c.gap - 1.0f / 60, 0.01);
            continue;
        }
        // One ordinary frame's worth, no more: the gap itself reached no clock.
        EXPECT_NEAR(GameManagers::instance->timer, advance - 1.0f / 60, 0.01);
        EXPECT_NEAR(TimerManager::instance->kaipiTime, income - 1.0f / 60, 0.01);
        ASSERT_TRUE(Shown("OutOnlinePanel"));
        EXPECT_GE(Panel().num, c.low);
        EXPECT_LE(Panel().num, c.high);
        EXPECT_EQ(Text("OutOnlinePanel/awayTxt"), c.line);
        Click("OutOnlinePanel/quitBtn");
        EXPECT_EQ(UIManagers::instance->lingQi, lingQi + Panel().num);
    }
}

TEST_F(TimeAwayTest, TimeAwayWhileAnOfferIsUpJoinsItUnderOneCap) {
    PlayJustSaved();
    random().ForceInts({60});
    Frame(10 * 60);
    Frame();
    ASSERT_TRUE(Shown("OutOnlinePanel"));
    EXPECT_EQ(Panel().num, 600);
    // Away again before the first offer was taken: one offer, at the rate shown, for both, capped at 30 minutes.
    Frame(25 * 60);
    Frame();
    ASSERT_TRUE(Shown("OutOnlinePanel"));
    EXPECT_EQ(Panel().num, 1800);
    EXPECT_EQ(Text("OutOnlinePanel/awayTxt"), "离开 35分钟，收益最多按30分钟计");
    const std::int64_t lingQi = UIManagers::instance->lingQi;
    Click("OutOnlinePanel/doubleBtn");
    EXPECT_EQ(UIManagers::instance->lingQi, lingQi + 3600);
    Frame(1.0f, 3);
    EXPECT_FALSE(Shown("OutOnlinePanel"));
    // Taken: the next time away is an offer of its own, at a new rate.
    random().ForceInts({50});
    Frame(2 * 60);
    Frame();
    ASSERT_TRUE(Shown("OutOnlinePanel"));
    EXPECT_EQ(Panel().num, 100);
}

TEST_F(TimeAwayTest, AGapDuringTheLoadingBarIsOfferedWithTheTimeBeforeTheStart) {
    Start();
    PassLoading();
    const DateTime saved = clock().Now();
    Close();
    startTime = DateTime::FromSeconds(saved.ToSeconds() + 5 * 60);
    Start();
    Frame();
    Frame(7 * 60);  // stopped while loading
    PassLoading();
    UIManagers::instance->level = 0;
    CloneManager::instance->fazheLv[0] = 0;
    random().ForceInts({60});
    Frame();
    ASSERT_TRUE(Shown("OutOnlinePanel"));
    EXPECT_EQ(Panel().num, 720);
    EXPECT_EQ(Text("OutOnlinePanel/awayTxt"), "离开 12分钟");
}

}  // namespace
}  // namespace td::test
