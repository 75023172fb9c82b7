// Offline earnings: measured from the last save, whole minutes, at most 30 of them, offered after loading.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "engine/DateTime.h"
#include "engine/LocalClock.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/OutOnlinePanel.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Each test plays two sessions, because an offer depends on the time between the first one's save
// and the second one's start. ComeBackAfter closes the first session and starts the second with
// the clock moved on. LoadWithLevels then passes the loading bar and runs the frame on which the
// offer is made. The tests compare the panel's amount and texts with the time away, and the
// balance with what was taken.
class OutOnlineTest : public GameFixture {
protected:
    // Plays a first session, closes it (the save notes the time), and starts again `away` seconds later.
    void ComeBackAfter(std::int64_t away) {
        Start();
        PassLoading();
        // Read before Close, while the first session's clock still exists; the next start is
        // placed relative to it. A negative time away therefore sets the clock back.
        const DateTime saved = clock().Now();
        Close();
        startTime = DateTime::FromSeconds(saved.ToSeconds() + away);
        Start();
    }
    // Passes the loading bar with the given levels in force; the offer comes on the frame after.
    void LoadWithLevels(int worldLevel, int law) {
        PassLoading();
        // The levels go in after loading and before the next frame, because that frame works out
        // the amount with them.
        UIManagers::instance->level = worldLevel;
        CloneManager::instance->fazheLv[0] = law;
        Frame();
    }
    OutOnlinePanel& Panel() { return *static_cast<OutOnlinePanel*>(game().World().FindScreen("OutOnlinePanel")); }
};

TEST_F(OutOnlineTest, OffersEnergyForWholeMinutesAwayUpToHalfAnHour) {
    struct Case {
        const char* name;
        std::int64_t away;
        int low, high;  // 0, 0: no offer
    };
    // The range is whole minutes times 50 to 69. 29:59 counts as 29 minutes, so 1450 to 2001, and
    // two hours count as 30, so 1500 to 2070. A clock set back gives no offer, just like less than
    // a minute.
    const Case cases[] = {
        {"59 seconds", 59, 0, 0},
        {"one minute", 60, 50, 69},
        {"29 minutes 59 seconds", 29 * 60 + 59, 29 * 50, 29 * 69},
        {"two hours", 2 * 3600, 1500, 2070},
        {"clock set back", -3600, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startTime = DateTime{2026, 12, 23, 10, 0, 0};  // every case's first session starts at the same moment
        ComeBackAfter(c.away);
        LoadWithLevels(0, 0);
        if (c.high == 0) {
            EXPECT_FALSE(Shown("OutOnlinePanel"));
            continue;
        }
        ASSERT_TRUE(Shown("OutOnlinePanel"));
        const int offered = Panel().num;
        EXPECT_GE(offered, c.low);
        EXPECT_LE(offered, c.high);
        EXPECT_EQ(Text("OutOnlinePanel/numTxt"), "<color=#6DFFEB>灵气+</color>" + std::to_string(offered));
        const std::int64_t before = UIManagers::instance->lingQi;
        Click("OutOnlinePanel/quitBtn");
        EXPECT_FALSE(Shown("OutOnlinePanel"));
        // The balance must grow by the very number shown, not by a new draw.
        EXPECT_EQ(UIManagers::instance->lingQi, before + offered);
    }
}

TEST_F(OutOnlineTest, TheOfferWaitsForTheLoadingBarAndCanBeTakenDoubled) {
    ComeBackAfter(2 * 3600);
    // Thirty frames at 60 a second make half a second, too short for the loading bar to finish.
    Frame(1.0f / 60, 30);
    EXPECT_FALSE(Panel().IsShown());
    PassLoading();
    UIManagers::instance->level = 1;
    CloneManager::instance->fazheLv[0] = 1;
    // Queued before the frame that makes the offer. One draw serves all the minutes, so forcing a
    // single value fixes the whole amount.
    random().ForceInts({60});
    Frame();
    ASSERT_TRUE(Shown("OutOnlinePanel"));
    EXPECT_EQ(Panel().num, 2160);  // 60 × 30 minutes, +20 %
    EXPECT_EQ(Text("OutOnlinePanel/numTxt"), "<color=#6DFFEB>灵气+</color>2160");
    const std::int64_t before = UIManagers::instance->lingQi;
    Click("OutOnlinePanel/doubleBtn");
    EXPECT_FALSE(Shown("OutOnlinePanel"));
    // Doubling pays 2 × 2160 = 4320 in all, not on top of a single payment.
    EXPECT_EQ(UIManagers::instance->lingQi, before + 4320);
    // Taken once: the offer does not come back during this run.
    Frame(1.0f, 5);
    EXPECT_FALSE(Shown("OutOnlinePanel"));
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

TEST(OutOnlineAwayTest, TheLineSaysHowLongThePlayerWasAwayAndWhenTheCapApplied) {
    struct Case {
        std::int64_t seconds;
        const char* time;
        bool capped;
    };
    // The line shows at most the two largest units and leaves out a zero one: 8 hours 3 minutes 15
    // seconds drops the seconds, and 3 days 5 hours 59 minutes drops the minutes. The cap is
    // mentioned from 31 whole minutes on, when at least one minute goes unpaid.
    const Case cases[] = {
        {30, "30秒", false},
        {5 * 60, "5分钟", false},
        {5 * 60 + 59, "5分钟", false},
        {30 * 60 + 59, "30分钟", false},  // 30 whole minutes are all paid
        {31 * 60, "31分钟", true},
        {3600, "1小时", true},
        {8 * 3600, "8小时", true},
        {8 * 3600 + 3 * 60 + 15, "8小时3分钟", true},
        {3 * 86400, "3天", true},
        {3 * 86400 + 5 * 3600 + 59 * 60, "3天5小时", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        // Both functions are static and take just the seconds, so this test needs no running game.
        EXPECT_EQ(OutOnlinePanel::AwayTime(c.seconds), c.time);
        EXPECT_EQ(OutOnlinePanel::AwayLine(c.seconds),
                  std::string("离开 ") + c.time + (c.capped ? "，收益最多按30分钟计" : ""));
    }
}

class OutOnlineLineTest : public OutOnlineTest {};

TEST_F(OutOnlineLineTest, TheOfferShowsTheTimeAwayUnderTheAmount) {
    struct Case {
        std::int64_t away;
        const char* line;
    };
    // One case lies below the cap and one above it, so the line is checked on the panel both with
    // and without the note.
    for (const Case& c : {Case{10 * 60 + 5, "离开 10分钟"}, Case{8 * 3600 + 3 * 60, "离开 8小时3分钟，收益最多按30分钟计"}}) {
        const std::int64_t away = c.away;
        SCOPED_TRACE(away);
        startTime = DateTime{2026, 12, 23, 10, 0, 0};
        ComeBackAfter(away);
        LoadWithLevels(0, 0);
        ASSERT_TRUE(Shown("OutOnlinePanel"));
        EXPECT_EQ(Text("OutOnlinePanel/awayTxt"), c.line);
        EXPECT_EQ(Text("OutOnlinePanel/numTxt"), "<color=#6DFFEB>灵气+</color>" + std::to_string(Panel().num));
    }
}

}  // namespace
}  // namespace td::test
