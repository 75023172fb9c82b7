// The back key (Escape, a phone's back button): it closes the top-most pop-up or screen through that screen's own
// close path, so whatever the close button saves is saved, and on the bare main screen it does nothing.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "shell/UIManagers.h"
#include "shell/RedImgManager.h"
#include "sim/OutOnlinePanel.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class BackKeyTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    }
    void PressBack() {
        game().GetScene().Queue({InputKind::Key, {}, kKeyBack});
        Frame();
    }
    Screen& ScreenNamed(const std::string& name) {
        Screen* s = game().World().FindScreen(name);
        EXPECT_NE(s, nullptr) << name;
        return *s;
    }
    // A spiritual-energy value no save has held yet, and whether the player record on disk holds it.
    void MarkLingQi(std::int64_t value) { UIManagers::instance->purse.Set(Currency::LingQi, value); }
    bool SavedLingQi(std::int64_t value) {
        return dir.Read("AllDate.json").find("\"LingQi\":\"" + std::to_string(value) + "\"") != std::string::npos;
    }
};

TEST_F(BackKeyTest, EveryScreenClosesThroughItsOwnClosePath) {
    struct Case {
        const char* screen;
        bool saves;  // its close button runs the save-all
    };
    const Case cases[] = {
        {"RandomEvent", true},  {"GetBenYuanPanel", true}, {"SetPanel", true},    {"LingQiBaoFaPanel", true},
        {"RenWuPanel", false},  {"TianJiePanel", false},   {"OutOnlinePanel", false}, {"TianMoFightPanel", false},
        {"ShengLingPanel", true}, {"ShiJiePanel", false},  {"RankingPanel", false}, {"FaZhePanel", true},
        {"KaiTianPanel", false},
    };
    std::int64_t mark = 424242;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen& screen = ScreenNamed(c.screen);
        screen.Show();
        Frame();
        ASSERT_TRUE(screen.IsShown());
        MarkLingQi(++mark);
        PressBack();
        EXPECT_FALSE(screen.IsShown());
        EXPECT_EQ(SavedLingQi(mark), c.saves);
        EXPECT_TRUE(Shown("MainPanel"));
    }
}

TEST_F(BackKeyTest, BreedingWaitsForItsPickThenBacksOutThroughTheResultAndSaves) {
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    UIManagers::instance->purse.Set(Currency::LingQi, 5000);
    Click("MainPanel/yunYuBtn");
    Screen& breeding = ScreenNamed("YunYuPanel");
    Frame(0.1f, 20);
    // Paid for and dealt: there is no way out but a pick.
    PressBack();
    EXPECT_TRUE(breeding.IsShown());
    Click("YunYuPanel/btn_1");
    MarkLingQi(515151);
    PressBack();
    EXPECT_FALSE(breeding.IsShown());
    EXPECT_TRUE(SavedLingQi(515151));
}

TEST_F(BackKeyTest, TheInspectionClosesBeforeTheRosterAndBothSave) {
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    Click("MainPanel/shengLingBtn");
    Click("ShengLingPanel/HumanPic_0");
    ASSERT_TRUE(Shown("ChaKanPanel"));
    MarkLingQi(616161);
    PressBack();
    EXPECT_FALSE(Shown("ChaKanPanel"));
    EXPECT_TRUE(Shown("ShengLingPanel"));
    EXPECT_TRUE(SavedLingQi(616161));
    PressBack();
    EXPECT_FALSE(Shown("ShengLingPanel"));
}

TEST_F(BackKeyTest, APopUpOverAScreenClosesFirstAndTheBareMainScreenStays) {
    // The events screen with its gift panel open above it: the panel goes first, then the screen.
    Screen& events = ScreenNamed("RandomEvent");
    events.Show();
    Frame();
    game().GetScene().Find("RandomEvent/resultPanel")->SetActive(true);
    PressBack();
    EXPECT_FALSE(Shown("RandomEvent/resultPanel"));
    EXPECT_TRUE(events.IsShown());
    PressBack();
    EXPECT_FALSE(events.IsShown());

    // The bare main screen: nothing opens, closes or saves.
    MarkLingQi(515151);
    const std::string saved = dir.Read("AllDate.json");
    PressBack();
    PressBack();
    EXPECT_TRUE(Shown("MainPanel"));
    EXPECT_EQ(dir.Read("AllDate.json"), saved);
    for (const char* name : {"RandomEvent", "SetPanel", "GetBenYuanPanel", "LingQiBaoFaPanel"})
        EXPECT_FALSE(ScreenNamed(name).IsShown()) << name;
}

TEST_F(BackKeyTest, TheOfflineOfferIsTakenPlainAndTheDemonArrivalCannotBeSkipped) {
    auto& offline = static_cast<OutOnlinePanel&>(ScreenNamed("OutOnlinePanel"));
    const std::int64_t before = UIManagers::instance->lingQi;
    offline.Offer(300, 10 * 60);
    Frame();
    PressBack();
    EXPECT_FALSE(offline.IsShown());
    EXPECT_EQ(UIManagers::instance->lingQi, before + 300);

    // The arrival sequence has no close: the back key leaves it, and the settings screen beneath it, alone.
    Screen& settings = ScreenNamed("SetPanel");
    settings.Show();
    Screen& arrival = ScreenNamed("TianMoJoinPanel");
    arrival.Show();
    Frame();
    PressBack();
    EXPECT_TRUE(arrival.IsShown());
    EXPECT_TRUE(settings.IsShown());
}

}  // namespace
}  // namespace td::test
