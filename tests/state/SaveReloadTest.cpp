// What a player earned survives closing and starting the game again, whatever order the reads complete in.
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Plays a short first run, closes the game, starts it again and compares what the managers hold
// with what was earned. PlayFirstRun changes the live managers directly and Close writes those
// changes out, so a test has to close before it starts anew. Reads complete while frames run,
// which is why a few frames follow Start before values are checked. The other tests vary the order
// of the reads, the moment of closing and the layout of a record.
class SaveReloadTest : public GameFixture {
protected:
    // A first run, then a few changes a player could have made.
    void PlayFirstRun() {
        Start();
        // The reads have to be complete before the changes below, or loaded values could replace
        // them.
        Frame(1.0f / 60, 3);
        UIManagers& ui = *UIManagers::instance;
        ui.purse.Set(Currency::LingQi, 3000000000LL);  // above 2^31
        ui.purse.Set(Currency::BenYuan, 77);
        ui.liangJie = 12.5f;
        ui.purse.Set(Currency::YiZhi, 9);
        ui.level = 26;
        auto& race = *JsonManager::instance->allShengLing.ShengLingList.at(0);
        // This is 2^32, which a 32-bit integer would wrap to 0. The count is held as text and has
        // to come back digit for digit.
        race.jingJieNums[3] = "4294967296";
        race.ownQiangZhe.push_back(QiangZhe{{2, "剑仙", 5}});
        LoginGGData::instance->logindata.ciyuanNum = 1;
        CloneManager::instance->dibaoNum[2] = 4;
    }
};

TEST_F(SaveReloadTest, PlayerRecordAndRosterSurviveARestart) {
    PlayFirstRun();
    Close();
    Start(11);
    Frame(1.0f / 60, 3);
    const UIManagers& ui = *UIManagers::instance;
    EXPECT_EQ(ui.lingQi, 3000000000LL);
    EXPECT_EQ(ui.benYuan, 77);
    EXPECT_FLOAT_EQ(ui.liangJie, 12.5f);
    EXPECT_EQ(ui.wordsYiZhi, 9);
    EXPECT_EQ(ui.level, 26);
    EXPECT_EQ(AllData::instance->world, "大世界");
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    ASSERT_EQ(roster.size(), 1u);
    EXPECT_EQ(roster[0]->jingJieNums[3], "4294967296");
    ASSERT_EQ(roster[0]->ownQiangZhe.size(), 1u);
    EXPECT_EQ(roster[0]->ownQiangZhe[0].name, "剑仙");
    EXPECT_EQ(LoginGGData::instance->logindata.ciyuanNum, 1);
    EXPECT_EQ(CloneManager::instance->dibaoNum[2], 4);
    // The name must be there exactly once: a restart that added it twice would fail here as well
    // as one that lost it.
    EXPECT_EQ(CSVTest::instance->names, std::vector<std::string>{"人族"});
}

TEST_F(SaveReloadTest, EveryCompletionOrderOfTheReadsReachesTheSameState) {
    PlayFirstRun();
    Close();
    std::vector<std::string> snapshots;
    // The seeds are fixed, so a failing order can be repeated, and they differ, so the three
    // shuffled runs need not draw the same order.
    const std::pair<std::uint64_t, ReadOrder> runs[] = {{1, ReadOrder::Requested},
                                                        {2, ReadOrder::Reversed},
                                                        {3, ReadOrder::Shuffled},
                                                        {4, ReadOrder::Shuffled},
                                                        {5, ReadOrder::Shuffled}};
    for (auto [seed, order] : runs) {
        Start(seed, order);
        Frame(1.0f / 60, 4);
        UIManagers& ui = *UIManagers::instance;
        const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
        // Values from the player record, the roster, the inventory and the tables are joined into
        // one text, so a single comparison covers them and a failure prints them side by side.
        std::string state = std::to_string(ui.lingQi) + "|" + std::to_string(ui.level) + "|" +
                            AllData::instance->world + "|" + std::to_string(roster.size()) + "|" +
                            roster.at(0)->jingJieNums[3] + "|" + std::to_string(CloneManager::instance->dibaoNum.at(2)) +
                            "|" + std::to_string(CSVTest::instance->_InfoYunYu.size()) + "|" +
                            std::to_string(CSVTest::instance->zhibaoAllList.zhibaoSumList.size());
        snapshots.push_back(state);
        // Closing after the loads must not change what is on disk; closing gathers what still drifts on the map,
        // so the map is cleared first.
        CloneManager::instance->ClearMap();
        Close();
    }
    // This shows only that the orders agree with each other; that the values are the earned ones
    // is checked by the restart test above.
    for (const auto& s : snapshots) EXPECT_EQ(s, snapshots.front());
}

TEST_F(SaveReloadTest, SaveAllRightAfterFirstRunWritesTheSameInventory) {
    Start();
    Frame(1.0f / 60, 3);
    // Read while the game is still open, so this is the inventory the first run wrote and not the
    // one from closing.
    const std::string first = dir.Read("MingZhong.json");
    // Closing gathers what is still drifting in; with nothing on the map the counts are those of the first run.
    CloneManager::instance->ClearMap();
    Close();
    EXPECT_EQ(dir.Read("MingZhong.json"), first);
}

// Closing normally saves, but here the managers have not yet received the player's values. The
// files are compared as whole texts, so a save of unloaded values over any of the four would be
// seen.
TEST_F(SaveReloadTest, ClosingBeforeTheLoadsCompleteLosesNothing) {
    PlayFirstRun();
    Close();
    const std::string player = dir.Read("AllDate.json");
    const std::string roster = dir.Read("AllShengLing.json");
    const std::string inventory = dir.Read("MingZhong.json");
    const std::string login = dir.Read("LoginData.json");
    Start();
    Close();  // no frame ran: nothing was read yet
    EXPECT_EQ(dir.Read("AllDate.json"), player);
    EXPECT_EQ(dir.Read("AllShengLing.json"), roster);
    EXPECT_EQ(dir.Read("MingZhong.json"), inventory);
    EXPECT_EQ(dir.Read("LoginData.json"), login);
}

TEST_F(SaveReloadTest, KeysInAnotherOrderAndUnknownKeysLoadTheSameRecord) {
    dir.Write("AllDate.json",
              R"({"ZhiBaoSum":3,"extra":{"a":[1,2]},"LeveL":45,"BenYuan":"12","Worlds":4,"LiangJie":33.5,)"
              R"("ZhanLi":"99","LingQi":"\u0031\u0032\u0033","KongJian":2,"note":"天道"})");
    Start();
    Frame(1.0f / 60, 3);
    const UIManagers& ui = *UIManagers::instance;
    EXPECT_EQ(ui.lingQi, 123);
    EXPECT_EQ(ui.benYuan, 12);
    EXPECT_EQ(AllData::instance->data.ZhanLi, "99");  // the live total is the races' own, recomputed
    EXPECT_EQ(ui.level, 45);
    EXPECT_EQ(ui.zhibao, 3);
    EXPECT_EQ(ui.kongjian, 2);
    EXPECT_FLOAT_EQ(ui.liangJie, 33.5f);
    // The text above holds no world name, so the name has to be worked out after loading.
    EXPECT_EQ(AllData::instance->world, "小千世界");
}

TEST_F(SaveReloadTest, ALoadedRosterAppendsItsNamesInRosterOrder) {
    Start();
    Frame(1.0f / 60, 3);
    // Two different calls add a race each, and the restart must list both after the first-run race
    // in the order they were added.
    JsonManager::instance->InitBuShu("灵族", 1, "2");
    JsonManager::instance->InitChaoTuo("混沌族", 5, "6");
    Close();
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(CSVTest::instance->names, (std::vector<std::string>{"人族", "灵族", "混沌族"}));
}

}  // namespace
}  // namespace td::test
