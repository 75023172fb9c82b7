// Vortex exploration: the race drawn, the hand-over to the wondrous-object pop-up, and dismissal.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "minigames/PoWorld.h"
#include "minigames/TanShuoPanel.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "minigames/PhenomenonMap.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Drives the exploration panel from a tap on a map vortex: the tap draws a race from the roster,
// the panel names it, and the player either guides it onward or dismisses the panel. SetUp swaps
// the panel's hand-over callback for one that records the index, so a guided race ends up in
// handedOver and no further pop-up opens. The flag b of UIManagers is the gate for map taps: it
// stays closed after a hand-over and opens again on dismissal.
class TanShuoPanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        Frame();
        panel = game().World().FindScreen<TanShuoPanel>("TanShuoPanel");
        ASSERT_NE(panel, nullptr);
        panel->showQiwu = [this](int index) { handedOver.push_back(index); };
        // Clears what the map already holds, so the vortex placed by Explore is the one that gets
        // tapped.
        ClearPhenomena();
        Frame();
    }
    static std::shared_ptr<ShengLing> Race(const std::string& name, int grade) {
        auto sl = std::make_shared<ShengLing>();
        sl->name = name;
        sl->lvName = std::to_string(grade);
        sl->jingJieNums.assign(8, "100");
        return sl;
    }
    std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }
    // Taps a vortex on the map.
    void Explore(int forcedIndex = -1) {
        Node* vortex = PlacePhenomenon(World::XuanWo, {100, 100});
        // The draw is queued right before the tap that uses it; a negative index leaves the choice
        // to the generator.
        if (forcedIndex >= 0) random().ForceInts({forcedIndex});
        Click(vortex->Path());
    }
    TanShuoPanel* panel = nullptr;
    std::vector<int> handedOver;
};

TEST_F(TanShuoPanelTest, GuidingHandsTheDrawnRaceToTheWondrousObjectPopupAndKeepsTheGateClosed) {
    Roster() = {Race("人族", 1), Race("灵族", 3), Race("龙族", 5)};
    Explore(1);
    EXPECT_EQ(Text("TanShuoPanel/targetTr/infoTxt"), "可指引<color=#00C8FF>灵族</color>进入探索");
    Click("TanShuoPanel/targetTr/zhiyinBtn");
    EXPECT_EQ(handedOver, std::vector<int>{1});
    EXPECT_FALSE(Shown("TanShuoPanel"));
    // The recording callback opens no pop-up, so nothing has reopened the gate by this point.
    EXPECT_FALSE(UIManagers::instance->b) << "the wondrous-object pop-up opens the gate when it closes";
}

TEST_F(TanShuoPanelTest, ASingleRaceIsAlwaysTheOneNamed) {
    Roster() = {Race("人族", 2)};
    // The dismissal that ends a round reopens the gate, without which the next vortex could not be
    // tapped.
    for (int i = 0; i < 5; ++i) {
        Explore();
        EXPECT_EQ(panel->index, 0);
        EXPECT_EQ(Text("TanShuoPanel/targetTr/infoTxt"), "可指引<color=#00FF00>人族</color>进入探索");
        Click("TanShuoPanel/targetTr");
    }
}

TEST_F(TanShuoPanelTest, DismissingGivesNothingAndLetsTheNextPhenomenonBeTapped) {
    Roster() = {Race("人族", 1), Race("灵族", 3)};
    // Joins both first-realm counts as text, "100100" here, so a change to either race shows up.
    const std::string before = Roster()[0]->jingJieNums[0] + Roster()[1]->jingJieNums[0];
    Explore(0);
    Click("TanShuoPanel/targetTr");
    EXPECT_FALSE(Shown("TanShuoPanel"));
    EXPECT_TRUE(UIManagers::instance->b);
    EXPECT_TRUE(handedOver.empty());
    EXPECT_EQ(Roster().size(), 2u);
    EXPECT_EQ(Roster()[0]->jingJieNums[0] + Roster()[1]->jingJieNums[0], before);
    Explore(1);
    EXPECT_TRUE(Shown("TanShuoPanel"));
}

TEST_F(TanShuoPanelTest, WithNoRaceThereIsNobodyToGuide) {
    Roster().clear();
    Explore();
    EXPECT_EQ(panel->shengling, nullptr);
    EXPECT_EQ(Text("TanShuoPanel/targetTr/infoTxt"), "尚无生灵可指引");
    // With no race drawn the guide button is disabled, and tapping the panel itself remains the
    // way out.
    EXPECT_FALSE(panel->zhiyinBtn->interactable);
    Click("TanShuoPanel/targetTr");
    EXPECT_TRUE(UIManagers::instance->b);
}

}  // namespace
}  // namespace td::test
