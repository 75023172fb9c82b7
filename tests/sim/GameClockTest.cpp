// The world's clocks: periodic advancement, the event cycle and its countdown text, the headline banner.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/RedImgManager.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class GameClockTest : public GameFixture {
protected:
    GameManagers& gm() { return *GameManagers::instance; }
    std::vector<std::shared_ptr<ShengLing>>& roster() { return JsonManager::instance->allShengLing.ShengLingList; }

    // Stand-ins for the events screen's countdown and the main screen's red dot.
    Node timerNode{"timerTxt"};
    td::Text& timerTxt = timerNode.Add<td::Text>();
    Node redDot{"randomRedImg"};
};

TEST_F(GameClockTest, EventCycleIsQuietFor180SecondsThenRuns90AndEndsOnTheLastFrame) {
    Start();
    gm().timerTxt = &timerTxt;
    gm().randomRedImg = &redDot;

    Frame(0.5f, 359);  // 179.5 s
    EXPECT_TRUE(gm().isHappenEvent);
    EXPECT_FALSE(gm().isStartEventTimerOver);

    Frame(0.5f);  // 180 s: the event starts, and its countdown takes this frame's time already
    EXPECT_FALSE(gm().isHappenEvent);
    EXPECT_TRUE(gm().isStartEventTimerOver);
    EXPECT_FLOAT_EQ(gm().eventInterTimer, 180);
    EXPECT_FLOAT_EQ(gm().eventTimer, 89.5f);
    EXPECT_EQ(timerTxt.GetText(), "01:29后结束");

    Frame(0.5f, 178);  // half a second left
    EXPECT_TRUE(gm().isStartEventTimerOver);
    EXPECT_EQ(timerTxt.GetText(), "00:00后结束");
    EXPECT_TRUE(redDot.ActiveSelf());

    Frame(0.5f);
    EXPECT_EQ(timerTxt.GetText(), "已结束");
    EXPECT_FALSE(redDot.ActiveSelf());
    EXPECT_TRUE(gm().isHappenEvent);
    EXPECT_FALSE(gm().isStartEventTimerOver);
    EXPECT_FLOAT_EQ(gm().eventTimer, 90);

    // Quiet again: the next event comes 180 s later, and the ended text stays meanwhile.
    Frame(0.5f, 359);
    EXPECT_TRUE(gm().isHappenEvent);
    EXPECT_EQ(timerTxt.GetText(), "已结束");
    Frame(0.5f);
    EXPECT_TRUE(gm().isStartEventTimerOver);
}

TEST_F(GameClockTest, AnEventEndedEarlyResolvesOnTheNextFrame) {
    Start();
    gm().timerTxt = &timerTxt;
    Frame(1.0f / 60, 3);
    gm().eventInterTimer = 0.01f;
    Frame(1.0f / 30);
    ASSERT_TRUE(gm().isStartEventTimerOver);
    gm().eventTimer = 0;  // what a favoured battle does
    Frame(1.0f / 60);
    EXPECT_EQ(timerTxt.GetText(), "已结束");
    EXPECT_TRUE(gm().isHappenEvent);
}

TEST_F(GameClockTest, ARandomRaceAdvancesEvery180Seconds) {
    Start();
    Frame(1.0f / 60, 3);
    ASSERT_EQ(roster().size(), 1u);
    std::shared_ptr<ShengLing> human = roster()[0];
    auto other = std::make_shared<ShengLing>();
    other->name = "羽族";
    other->lvName = "2";
    other->jingJieNums = {"0", "2000", "0", "0", "0", "0", "0", "0"};
    roster().push_back(other);
    const std::vector<std::string> humanBefore = human->jingJieNums;
    const std::vector<std::string> otherBefore = other->jingJieNums;
    const std::vector<std::string> humanAdvanced = {"9850", "150", "0", "0", "0", "0", "0", "0"};
    const std::vector<std::string> otherAdvanced = {"0", "1970", "30", "0", "0", "0", "0", "0"};
    gm().timer = 1;

    Frame(0.5f);
    EXPECT_EQ(human->jingJieNums, humanBefore);
    EXPECT_EQ(other->jingJieNums, otherBefore);
    Frame(0.5f);  // the countdown reaches 0: exactly one of the two races advances 1.5 %
    const bool humanMoved = human->jingJieNums != humanBefore;
    const bool otherMoved = other->jingJieNums != otherBefore;
    EXPECT_NE(humanMoved, otherMoved);
    EXPECT_EQ(human->jingJieNums, humanMoved ? humanAdvanced : humanBefore);
    EXPECT_EQ(other->jingJieNums, otherMoved ? otherAdvanced : otherBefore);
    EXPECT_FLOAT_EQ(gm().timer, 180);

    const std::vector<std::string> humanMid = human->jingJieNums;
    const std::vector<std::string> otherMid = other->jingJieNums;
    Frame(1.0f, 179);
    EXPECT_EQ(human->jingJieNums, humanMid);
    EXPECT_EQ(other->jingJieNums, otherMid);
    Frame(1.0f);
    EXPECT_NE(human->jingJieNums != humanMid, other->jingJieNums != otherMid);
}

TEST_F(GameClockTest, AnEmptyRosterSkipsTheAdvancementButKeepsTheClock) {
    Start();
    Frame(1.0f / 60, 3);
    roster().clear();
    gm().timer = 0.5f;
    Frame(1.0f);
    EXPECT_FLOAT_EQ(gm().timer, 180);
}

TEST_F(GameClockTest, AFiveSecondFrameFiresEachCountdownOnceAndRestartsItAtFullLength) {
    Start();
    Frame(1.0f / 60, 3);
    gm().timer = 2;
    gm().eventInterTimer = 2;
    Frame(5);
    EXPECT_FLOAT_EQ(gm().timer, 180);
    EXPECT_FLOAT_EQ(gm().eventInterTimer, 180);
    EXPECT_TRUE(gm().isStartEventTimerOver);
    EXPECT_FLOAT_EQ(gm().eventTimer, 85);
    EXPECT_EQ(roster()[0]->jingJieNums[0], "9850");  // promoted once: 1.5 % of 10000

    gm().eventTimer = 2;
    Frame(5);
    EXPECT_FLOAT_EQ(gm().eventTimer, 90);
    EXPECT_TRUE(gm().isHappenEvent);
    EXPECT_FLOAT_EQ(gm().eventInterTimer, 180);
}

// The banner slides in, waits, slides out, and returns home hidden; a player who never opened the events
// screen is then pointed at its button.
TEST_F(GameClockTest, BannerSlidesInAndOutAndPointsANewPlayerToTheEventsButton) {
    struct Case {
        int eventFrist;
        bool guided;
    };
    for (const Case c : {Case{0, true}, Case{1, false}}) {
        Start();
        PassLoading();
        // The main screen's buttons and marker when it provides them, test stand-ins otherwise.
        std::vector<std::unique_ptr<Button>> ownButtons;
        RedImgManager& red = *RedImgManager::instance;
        if (red.mainBtns.empty())
            for (int i = 0; i < 5; ++i) red.mainBtns.push_back(ownButtons.emplace_back(std::make_unique<Button>()).get());
        Node ownMarker("ssfx4");
        if (!gm().ssfx4) gm().ssfx4 = &ownMarker;
        Node& marker = *gm().ssfx4;
        marker.SetActive(false);
        red.ShowAllBtn();
        // A player past the first-run guide: its steps come first, and the events step waits for them.
        LoginGGData::instance->logindata.frist = 1;
        LoginGGData::instance->logindata.eventFrist = c.eventFrist;

        ASSERT_NE(gm().titleTipBg, nullptr);
        ASSERT_NE(gm().titleTipTxt, nullptr);
        Node& banner = *gm().titleTipBg;
        const Vec3 home = gm().titlePos;
        EXPECT_EQ(banner.position, home);
        EXPECT_FALSE(Shown("Overlay/titleTipBg"));
        EXPECT_GT(home.x, 360 + banner.size.x / 2) << "home is off screen to the right";

        gm().titleTipTxt->SetText("巨大海啸即将到来");
        gm().ShowEvent();
        EXPECT_TRUE(Shown("Overlay/titleTipBg"));
        Frame(0.1f, 10);  // 1 s: arrived
        EXPECT_FLOAT_EQ(banner.position.x, 0);
        EXPECT_EQ(banner.position.y, home.y);
        EXPECT_EQ(Text("Overlay/titleTipBg/titleTipTxt"), "巨大海啸即将到来");
        Frame(0.1f, 9);  // 1.9 s: still waiting in the middle
        EXPECT_FLOAT_EQ(banner.position.x, 0);
        Frame(0.1f, 4);  // leaving to the left
        EXPECT_LT(banner.position.x, 0);
        EXPECT_GT(banner.position.x, -700);
        EXPECT_TRUE(Shown("Overlay/titleTipBg"));
        EXPECT_FALSE(marker.ActiveSelf());
        Frame(0.1f, 7);  // 3 s: done
        EXPECT_FALSE(Shown("Overlay/titleTipBg"));
        EXPECT_EQ(banner.position, home);
        EXPECT_EQ(marker.ActiveSelf(), c.guided) << "eventFrist " << c.eventFrist;
        for (std::size_t i = 0; i < red.mainBtns.size(); ++i)
            EXPECT_EQ(red.mainBtns[i]->interactable, !c.guided || i == 2) << "button " << i;

        if (!ownButtons.empty()) red.mainBtns.clear();
        if (gm().ssfx4 == &ownMarker) gm().ssfx4 = nullptr;
        Close();
    }
}

TEST_F(GameClockTest, ASecondBannerRestartsTheSlideWithTheNewText) {
    Start();
    PassLoading();
    Node& banner = *gm().titleTipBg;
    gm().titleTipTxt->SetText("地震即将到来");
    gm().ShowEvent();
    Frame(0.1f, 24);  // on its way out
    ASSERT_LT(banner.position.x, 0);
    gm().titleTipTxt->SetText("大量天魔即将入侵");
    gm().ShowEvent();
    Frame(0.1f, 10);
    EXPECT_FLOAT_EQ(banner.position.x, 0);
    EXPECT_TRUE(Shown("Overlay/titleTipBg"));
    EXPECT_EQ(Text("Overlay/titleTipBg/titleTipTxt"), "大量天魔即将入侵");
    Frame(0.1f, 22);
    EXPECT_FALSE(Shown("Overlay/titleTipBg"));
    EXPECT_EQ(banner.position, gm().titlePos);
}

}  // namespace
}  // namespace td::test
