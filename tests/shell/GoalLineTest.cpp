// The main screen's next goal: the first milestone the player has not reached, how far it is, and a tap that
// opens the screen leading there.
#include <gtest/gtest.h>

#include "shell/GoalLine.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Tests the goal at two levels. The first test hands made-up states straight to GoalLine::Choose,
// with no game running, and checks the text and the target panel it returns. The second plays a
// real game, writing the save flag, the purse, the roster and the power through their singletons,
// then runs a frame before reading the label and taps it to see which screen opens.
TEST(GoalLineTest, TheFirstGoalNotReachedIsChosen) {
    using S = GoalLine::State;
    // Fills the first field with true, so these rows describe a game that may show a goal; the row
    // built with S{} instead expects no text.
    auto at = [](int races, int level, std::int64_t zhanLi, std::int64_t request, bool task, bool kaiTian,
                 int tournaments) { return S{true, races, level, zhanLi, request, task, kaiTian, tournaments}; };
    // Reaching a number exactly counts: 100000 power of 100000 moves on to the world level. Past
    // level 100 no tier is left, so the goal is one level more: 120 gives 121.
    const struct {
        const char* name;
        S state;
        const char* text;
        PanelId target;
    } cases[] = {
        {"before the saves are in or during the guide", S{}, "", PanelId::YunYu},
        {"a new game", at(1, 1, 11000, 100000, false, false, 0), "培育4个种族，开启开天之战 (1/4)", PanelId::YunYu},
        {"three races", at(3, 5, 11000, 100000, true, false, 0), "培育4个种族，开启开天之战 (3/4)", PanelId::YunYu},
        {"demons on their way", at(4, 3, 11000, 100000, true, true, 0), "战力达到10万，迎战天魔 (1.1万/10万)",
         PanelId::TianCai},
        {"demons on their way, power enough", at(4, 3, 100000, 100000, true, true, 0),
         "世界等级10，晋升中世界 (3/10)", PanelId::ShiJie},
        {"first tier reached, no tournament yet", at(5, 10, 11000, 100000, false, true, 0), "进行一场开天之战 (0/1)",
         PanelId::KaiTian},
        {"a tournament fought, power short", at(5, 10, 11000, 200000, false, true, 1),
         "战力达到20万，迎战天魔 (1.1万/20万)", PanelId::TianCai},
        {"power enough: the next tier", at(5, 30, 500000, 200000, false, true, 2), "世界等级45，晋升小千世界 (30/45)",
         PanelId::ShiJie},
        {"one level short of the last tier", at(24, 99, 500000, 200000, false, true, 2),
         "世界等级100，晋升大千世界 (99/100)", PanelId::ShiJie},
        {"past the last tier", at(24, 120, 500000, 200000, false, true, 2), "提升世界等级至121", PanelId::ShiJie},
    };
    for (const auto& c : cases) {
        const GoalLine::Goal goal = GoalLine::Choose(c.state);
        EXPECT_EQ(goal.text, c.text) << c.name;
        // An empty text leaves nothing to tap, so its target is not compared.
        if (!goal.text.empty()) {
            EXPECT_EQ(goal.target, c.target) << c.name;
        }
    }
}

// A suite of its own, since gtest does not let TEST and TEST_F share one suite name.
class GoalLineGameTest : public GameFixture {};

TEST_F(GoalLineGameTest, TheLineAppearsAfterTheGuideAndATapOpensItsScreen) {
    Start();
    PassLoading();
    if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    EXPECT_FALSE(Shown("MainPanel/goalTxt")) << "the first-run guide speaks first";
    // Ends the guide by hand: the flag marks it as done in the save, and ShowAllBtn unlocks the
    // buttons, without which the tap on the goal could not breed.
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    Frame();
    ASSERT_TRUE(Shown("MainPanel/goalTxt"));
    EXPECT_EQ(Text("MainPanel/goalTxt"), "目标：培育4个种族，开启开天之战 (1/4) ▶");

    // The breeding goal taps the breed button: the price is paid and the breeding screen opens.
    UIManagers::instance->purse.Set(Currency::LingQi, 1500);
    Click("MainPanel/goalTxt");
    EXPECT_TRUE(Shown("YunYuPanel"));
    // 1500 less the first breeding price of 1000.
    EXPECT_EQ(UIManagers::instance->lingQi, 500);
    PickCardAndClose();

    // With four races the world level is next; the tap opens the world screen.
    auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    while (roster.size() < 4) roster.push_back(std::make_shared<ShengLing>(*roster.front()));
    // Even with the power this low the expected goal is the world level, at 1 of 10.
    UIManagers::instance->zhanLi = 1;
    Frame();
    EXPECT_EQ(Text("MainPanel/goalTxt"), "目标：世界等级10，晋升中世界 (1/10) ▶");
    Click("MainPanel/goalTxt");
    EXPECT_TRUE(Shown("ShiJiePanel"));
}

}  // namespace
}  // namespace td::test
