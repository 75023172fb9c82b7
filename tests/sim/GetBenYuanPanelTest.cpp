// The origin rewards: the four gifts, their daily limits, the timed gift's cooldown and the daily reset.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/DateTime.h"
#include "engine/Scene.h"
#include "shell/UIManagers.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Every test begins on the open rewards screen of a new game and works it by taps. A gift is
// judged by three things together: the change in origin, the tip shown, and whether its button is
// still enabled.
class GetBenYuanPanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        Open();
    }
    void Open() {
        OpenPanel(PanelId::GetBenYuan);
        Frame();
    }
    // A missing button records a failure and returns false, so a misspelt name cannot slip through
    // a check that expects the gift to be closed.
    bool Available(const std::string& button) {
        Button* b = game().GetScene().Find<Button>("GetBenYuanPanel/" + button);
        EXPECT_NE(b, nullptr) << button;
        return b && b->interactable;
    }
    // Taps a gift and returns the origin it brought.
    std::int64_t Take(const std::string& button) {
        const std::int64_t before = UIManagers::instance->benYuan;
        // The tap also gets through to a disabled button: the game answers with a refusal tip and
        // pays nothing, so the difference is 0.
        Click("GetBenYuanPanel/" + button);
        return UIManagers::instance->benYuan - before;
    }
    LoginData& Login() { return LoginGGData::instance->logindata; }
    // A later session: past the loading bar, and the offline earnings taken if they are offered.
    void PassLoadingAndOffer() {
        PassLoading();
        Frame();
        if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    }
    // Closes the game and empties its data folder: the next start is a new game.
    void Wipe() {
        // Closing comes first because a running game still writes its saves, and would put files
        // back into the emptied folder.
        Close();
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(entry);
    }
};

TEST_F(GetBenYuanPanelTest, EachGiftPaysItsOriginWithItsTip) {
    struct Case {
        const char* button;
        std::int64_t origin;
        const char* tip;
    };
    const Case cases[] = {{"loginGetBtn", 30, "恭喜获得30个本源"},
                          {"getGGBenyuanBtn", 40, "恭喜获得40个本源"},
                          {"timeGetBtn", 5, "恭喜获得5个本源"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_TRUE(Available(c.button));
        EXPECT_EQ(Take(c.button), c.origin);
        EXPECT_EQ(Text("TextTip/Text"), c.tip);
    }
    // Only the login and timed gifts close after one take. The video gift is left out here because
    // it can be taken thirty times a day.
    EXPECT_FALSE(Available("loginGetBtn"));
    EXPECT_EQ(Take("loginGetBtn"), 0);  // once a day
    EXPECT_EQ(Text("TextTip/Text"), "今日已领取");
    EXPECT_FALSE(Available("timeGetBtn"));
    EXPECT_EQ(Take("timeGetBtn"), 0);  // cooling down
    // The expected text is built from the live countdown, so it holds however many seconds have
    // run off.
    EXPECT_EQ(Text("TextTip/Text"), UIManagers::UpdateTime(Login().GGtimer) + "后可再次领取");
}

TEST_F(GetBenYuanPanelTest, ThirtyVideoGiftsADayAndTheBonusAfterThree) {
    EXPECT_FALSE(Available("lookGGNumGetBtn"));
    EXPECT_EQ(Take("lookGGNumGetBtn"), 0);
    EXPECT_EQ(Text("TextTip/Text"), "观看3个视频后可领取");
    for (int i = 1; i <= 30; ++i) {
        ASSERT_EQ(Take("getGGBenyuanBtn"), 40) << "gift " << i;
        if (i == 2) {
            EXPECT_FALSE(Available("lookGGNumGetBtn"));
        }
        if (i == 3) {
            EXPECT_EQ(Text("GetBenYuanPanel/lookGGNumTxt"), "今日观看3/3个视频");
            ASSERT_TRUE(Available("lookGGNumGetBtn"));
            // Taking the bonus does not count as a video: the loop still gets all thirty gifts,
            // and the counter ends at exactly 30.
            EXPECT_EQ(Take("lookGGNumGetBtn"), 15);
            EXPECT_EQ(Text("TextTip/Text"), "恭喜获得15个本源");
            EXPECT_FALSE(Available("lookGGNumGetBtn"));
        }
    }
    EXPECT_EQ(Text("GetBenYuanPanel/todoyGGNumTxt"), "今日已领取30/30次");
    EXPECT_FALSE(Available("getGGBenyuanBtn"));
    EXPECT_EQ(Take("getGGBenyuanBtn"), 0);
    EXPECT_EQ(Text("TextTip/Text"), "今日已领完");
    EXPECT_EQ(Login().lookGGgetNum, 30);
    // Three videos have been watched by now, so the refusal gives the other reason, that the bonus
    // is already taken.
    EXPECT_EQ(Take("lookGGNumGetBtn"), 0);  // the bonus once a day
    EXPECT_EQ(Text("TextTip/Text"), "今日已领取");
    // A new game starts with no origin, so the balance is exactly what the gifts paid: 1200 + 15 =
    // 1215.
    EXPECT_EQ(UIManagers::instance->benYuan, 30 * 40 + 15);
}

TEST_F(GetBenYuanPanelTest, TheTimedGiftCoolsDownForThreeMinutesAlsoWhileTheScreenIsClosed) {
    Take("loginGetBtn");
    ASSERT_EQ(Take("timeGetBtn"), 5);
    Frame(1.0f);
    // One second of the 180 has passed, which leaves 179, or 02:59.
    EXPECT_EQ(Text("GetBenYuanPanel/timeoverTxt"), "02:59后可再次领取");
    Click("GetBenYuanPanel/closeBtn");
    EXPECT_FALSE(Shown("GetBenYuanPanel"));
    // With the login gift taken and no bonus due, only the cooling timed gift could light the red dot.
    Frame(1.0f, 178);
    // 1 + 178 seconds have run, nearly all of them with the screen closed, so one is left.
    EXPECT_EQ(Login().GGtimer, 1);
    EXPECT_FALSE(Shown("outRedImg"));
    Frame(1.0f);
    EXPECT_EQ(Login().GGtimer, 0);
    // Despite its name, isTimeOver is true while the gift cools down and false once it can be
    // taken.
    EXPECT_FALSE(Login().isTimeOver);
    EXPECT_TRUE(Shown("outRedImg"));
    Open();
    EXPECT_TRUE(Available("timeGetBtn"));
    EXPECT_EQ(Text("GetBenYuanPanel/timeoverTxt"), "限时奖励");
    EXPECT_EQ(Take("timeGetBtn"), 5);
}

TEST_F(GetBenYuanPanelTest, TheTimedGiftClosesForTheDayAfterTheTenth) {
    for (int i = 1; i <= 10; ++i) {
        ASSERT_EQ(Take("timeGetBtn"), 5) << "gift " << i;
        // The full cooldown runs after every gift, the tenth included, so what closes the button
        // below is the daily limit and not the countdown.
        Frame(1.0f, 180);
    }
    EXPECT_EQ(Login().GGtimerNum, 10);
    EXPECT_FALSE(Available("timeGetBtn"));
    EXPECT_EQ(Text("GetBenYuanPanel/timeoverTxt"), "今日已领完");
    EXPECT_EQ(Take("timeGetBtn"), 0);
}

TEST_F(GetBenYuanPanelTest, ClosingSavesTheCounters) {
    Take("loginGetBtn");
    Take("getGGBenyuanBtn");
    Click("GetBenYuanPanel/closeBtn");
    // The game is still running here, so it is the screen's close button that wrote these files.
    const std::string saved = dir.Read("LoginData.json");
    // The comma after the 1 keeps a count such as 10 or 12 from matching.
    EXPECT_NE(saved.find("\"lookGGgetNum\":1,"), std::string::npos);
    EXPECT_NE(saved.find("\"todayLogin\":1,"), std::string::npos);
    EXPECT_NE(dir.Read("AllDate.json").find("\"BenYuan\":\"70\""), std::string::npos);
}

// Only the day number is compared with the one on record. From 23 December to 23 January nothing
// resets, while going from the 23rd to the 24th does.
TEST_F(GetBenYuanPanelTest, TheCountersResetOnANewDayOfTheMonthOnceTheDailyRecordIsRead) {
    struct Case {
        const char* name;
        DateTime when;
        bool resets;
    };
    const Case cases[] = {
        {"same day, later hour", {2026, 12, 23, 22, 0, 0}, false},
        {"next day", {2026, 12, 24, 9, 0, 0}, true},
        {"same day of the next month", {2027, 1, 23, 9, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // On the first pass this also ends the game that SetUp started, so all three cases begin
        // from an empty folder.
        Wipe();
        startTime = {2026, 12, 23, 10, 0, 0};
        Start();
        PassLoading();
        Open();
        Take("loginGetBtn");
        Take("getGGBenyuanBtn");
        Take("timeGetBtn");
        Click("GetBenYuanPanel/closeBtn");

        // The date has to be set before Start, as the reset is decided while the new session
        // loads.
        startTime = c.when;
        Start();
        PassLoadingAndOffer();
        // Reset as soon as the record is read, so the red dot already tells of the new day's gifts.
        const int before = c.resets ? 0 : 1;
        // Checked before the screen is opened, which shows that loading does the reset; the same
        // counters are checked again after opening.
        EXPECT_EQ(Login().todayLogin, before);
        EXPECT_EQ(Shown("outRedImg"), c.resets);
        Open();
        EXPECT_EQ(Login().todayLogin, before);
        EXPECT_EQ(Login().lookGGgetNum, before);
        EXPECT_EQ(Login().todayLookGGNum, before);
        EXPECT_EQ(Login().GGtimerNum, before);
        // On the same day the gift is still cooling twelve hours later: the countdown runs only
        // while the game does.
        EXPECT_EQ(Login().isTimeOver, !c.resets);
        EXPECT_EQ(Available("loginGetBtn"), c.resets);
        EXPECT_EQ(Available("timeGetBtn"), c.resets);
        EXPECT_EQ(Text("GetBenYuanPanel/todoyGGNumTxt"), c.resets ? "今日已领取0/30次" : "今日已领取1/30次");
        // Whatever happened, today's day is now the one on record.
        EXPECT_EQ(game().GetPrefs().GetInt("nowDay"), c.when.day);
    }
}

TEST_F(GetBenYuanPanelTest, ANewDayReopensAVideoGiftClosedYesterday) {
    for (int i = 0; i < 30; ++i) Take("getGGBenyuanBtn");
    ASSERT_FALSE(Available("getGGBenyuanBtn"));
    // Closing the screen saves the count of 30, so the next session really loads a used-up gift
    // and has to clear it.
    Click("GetBenYuanPanel/closeBtn");
    startTime = {2026, 12, 24, 9, 0, 0};
    Start();
    PassLoadingAndOffer();
    Open();
    EXPECT_TRUE(Available("getGGBenyuanBtn"));
    EXPECT_EQ(Take("getGGBenyuanBtn"), 40);
}

}  // namespace
}  // namespace td::test
