// The guide never contradicts itself: one marker at a time, never on a locked button, a later step waiting for
// the earlier; and taps that cannot do anything still get an answer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "shell/MainPanel.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class GuideStepsTest : public GameFixture {
protected:
    static LoginData& Login() { return LoginGGData::instance->logindata; }
    static MainPanel& Main() { return *MainPanel::instance; }
    static RedImgManager& Guide() { return *RedImgManager::instance; }
    static GameManagers& Gm() { return *GameManagers::instance; }

    // The guide markers a player sees now, by name.
    std::vector<std::string> ShownMarkers() {
        std::vector<std::string> shown;
        for (Node* m : {Guide().ssfx1, Main().ssfx2, Main().ssfx3, Main().ssfx4, Main().ssfx5, Main().ssfx6})
            if (m && m->ActiveInHierarchy()) shown.push_back(m->Name());
        return shown;
    }
    std::vector<std::string> Unlocked() {
        std::vector<std::string> names;
        for (Button* b : Guide().mainBtns)
            if (b->interactable) names.push_back(b->GetNode().Name());
        return names;
    }
    // At most one marker shows, and a marker on a main button points at one a player can tap.
    void ExpectOneHonestMarker() {
        const std::vector<std::string> shown = ShownMarkers();
        ASSERT_LE(shown.size(), 1u) << shown[0] << " and " << shown[1] << " show together";
        if (shown.empty() || shown[0] == "ssfx1") return;
        const Node* button = Find(shown[0])->Parent();
        EXPECT_TRUE(button->Get<Button>()->interactable) << shown[0] << " points at a locked button";
    }
    Node* Find(const std::string& path) { return game().GetScene().Find(path); }
    // Runs frames, checking the markers after each one.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 0.1f) {
            Frame(0.1f);
            ExpectOneHonestMarker();
        }
    }
    // The first event's banner and the first invasion's announcement, both at once.
    void EventAndInvasionTogether() {
        Gm().titleTipTxt->SetText("巨大海啸即将到来");
        Gm().ShowEvent();
        Gm().isOpenRw = true;
        Run(4);
    }
    void StartPastTheFirstRunGuide() {
        Start();
        Frame(1.0f / 60, 3);
        Login().frist = 1;
        Close();
        Start();
        PassLoading();
        if (Find("OutOnlinePanel")->ActiveSelf()) Click("OutOnlinePanel/quitBtn");
        Gm().timer = Gm().eventInterTimer = 1e9f;
    }
};

TEST_F(GuideStepsTest, TheFirstEventAndTheFirstInvasionPointOneAfterTheOther) {
    StartPastTheFirstRunGuide();
    EventAndInvasionTogether();
    // The announcement took the banner over, so the task button was in place before the banner ended: the task's
    // step shows, and the events step waits.
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx6"});
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"renwuBtn"});

    Click("MainPanel/renwuPos/renwuBtn");
    Click("RenWuPanel/closeBtn");
    ExpectOneHonestMarker();
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx4"});
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"ranDomEventBtn"});

    Click("MainPanel/ranDomEventBtn");
    Click("RandomEvent/closeBtn");
    EXPECT_TRUE(ShownMarkers().empty());
    EXPECT_EQ(Unlocked().size(), 21u);
    EXPECT_EQ(Login().eventFrist, 1);
    EXPECT_EQ(Login().tianmoFrist, 1);
}

TEST_F(GuideStepsTest, LaterStepsWaitForTheFirstRunGuideToEnd) {
    Start();
    PassLoading();
    EventAndInvasionTogether();
    // The first-run guide still points at the absorption point; nothing else lights, nothing else unlocks.
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx1"});
    EXPECT_TRUE(Unlocked().empty());

    Click("LinqQiAdd");
    ExpectOneHonestMarker();
    Click("MainPanel/yunYuBtn");
    PickCardAndClose();
    ExpectOneHonestMarker();
    Click("MainPanel/tianCaiBtn");
    Click("TianCaiPanel/closeBtn");
    ExpectOneHonestMarker();
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx5"});
    Click("MainPanel/ciYuanBtn");
    Run(0.2f);
    // The first-run guide is over: the waiting steps come in the order they were asked for.
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx6"});
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"renwuBtn"});
    Click("MainPanel/renwuPos/renwuBtn");
    Click("RenWuPanel/closeBtn");
    EXPECT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx4"});
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"ranDomEventBtn"});
}

TEST_F(GuideStepsTest, ATaskThatRunsOutEndsItsStepAndUnlocksTheButtons) {
    StartPastTheFirstRunGuide();
    Login().eventFrist = 1;
    Gm().isOpenRw = true;
    Run(2);
    ASSERT_EQ(ShownMarkers(), std::vector<std::string>{"ssfx6"});
    Login().renwuTimer = 1;
    Gm().timer1 = 0;
    Run(1.5f);
    EXPECT_FALSE(Shown("MainPanel/renwuPos/renwuBtn"));
    EXPECT_TRUE(ShownMarkers().empty());
    EXPECT_EQ(Unlocked().size(), 21u) << "a new player would be left with every button locked";
    EXPECT_EQ(Login().tianmoFrist, 0) << "the step comes back with the next invasion";
}

TEST_F(GuideStepsTest, ATapThatCannotActIsAnsweredWithTheTapSoundAndItsReason) {
    Start();
    PassLoading();
    // Locked by the first-run guide.
    const int before = audio().effectsPlayed;
    Click("MainPanel/setBtn");
    EXPECT_EQ(audio().effectsPlayed, before + 1);
    EXPECT_EQ(audio().lastEffect, 0);
    EXPECT_TRUE(Shown("TextTip"));
    EXPECT_EQ(Text("TextTip/Text"), RedImgManager::kLockedTip);
    EXPECT_FALSE(Shown("SetPanel"));

    // Following, friends and the secret realm say that they open later.
    Guide().ShowAllBtn();
    for (const char* name : {"guanzuBtn", "haoyouBtn", "game1Btn"}) {
        SCOPED_TRACE(name);
        UIManagers::instance->TextTip->SetActive(false);
        const int heard = audio().effectsPlayed;
        Click(std::string("MainPanel/") + name);
        EXPECT_EQ(audio().effectsPlayed, heard + 1);
        EXPECT_TRUE(Shown("TextTip"));
        EXPECT_EQ(Text("TextTip/Text"), MainPanel::kOpensLaterTip);
    }

    // A button its cooldown locks says how long is left.
    Frame(1.0f, 3);
    ASSERT_FALSE(Shown("TextTip"));
    Login().kaitianTimer = 100;
    Login().isOpenKaiTian = true;
    Main().kaiTianBtn->GetNode().SetActive(true);
    Frame();
    const int heard = audio().effectsPlayed;
    Click("MainPanel/kaiTianBtn");
    EXPECT_EQ(audio().effectsPlayed, heard + 1);
    EXPECT_TRUE(Shown("TextTip"));
    EXPECT_EQ(Text("TextTip/Text"), "01:40后可再次开启");
}

}  // namespace
}  // namespace td::test
