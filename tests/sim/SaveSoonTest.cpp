// What the player paid for or completed is on disk within two seconds; everything else waits for the minute's
// autosave.
#include <gtest/gtest.h>

#include <string>

#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class SaveSoonTest : public GameFixture {
protected:
    std::string SavedPlayer() { return dir.Read("AllDate.json"); }
};

TEST_F(SaveSoonTest, ARewardIsSavedWithinTwoSeconds) {
    Start();
    PassLoading();
    Frame(0.5f, 4);
    OpenPanel(PanelId::GetBenYuan);
    Frame();
    Click("GetBenYuanPanel/loginGetBtn");
    ASSERT_EQ(UIManagers::instance->benYuan, 30);
    EXPECT_EQ(SavedPlayer().find("\"BenYuan\":\"30\""), std::string::npos) << "not at once: within two seconds";
    Frame(0.25f, 8);
    EXPECT_NE(SavedPlayer().find("\"BenYuan\":\"30\""), std::string::npos) << SavedPlayer();
}

TEST_F(SaveSoonTest, APaymentIsSavedWithinTwoSecondsAndIncomeWaitsForTheMinute) {
    Start();
    PassLoading();
    // Nothing drifts in to be collected (a seed or an ore arriving is progress, saved soon): only income moves.
    CloneManager::instance->ClearMap();
    Frame(0.5f, 4);
    const std::string before = SavedPlayer();
    // Income (灵气 rising) is not progress of that kind: nothing is written for it before the minute is up.
    UIManagers::instance->purse.Earn(Currency::LingQi, 300);
    Frame(0.25f, 8);
    EXPECT_EQ(SavedPlayer(), before);
    // A payment is.
    ASSERT_TRUE(UIManagers::instance->purse.Spend(Currency::LingQi, 1000));
    const std::string paid = "\"LingQi\":\"" + std::to_string(UIManagers::instance->lingQi) + "\"";
    Frame(0.25f, 8);
    EXPECT_NE(SavedPlayer().find(paid), std::string::npos) << SavedPlayer();
}

}  // namespace
}  // namespace td::test
