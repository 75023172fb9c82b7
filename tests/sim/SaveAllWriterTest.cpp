// With the file store's writer thread, as the desktop game runs: the frame that saves does not wait for the disk,
// saves reach the disk one after the other, nothing reads around a commit in flight, a failure found on the
// writer still reaches the player, and closing waits for the last save.
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"
#include "state/SaveNotices.h"
#include "support/GameFixture.h"
#include "support/Gate.h"

namespace td::test {
namespace {

bool Holds(const std::string& text, int kongjian) {
    return text.find("\"KongJian\":" + std::to_string(kongjian) + ",") != std::string::npos;
}

class SaveAllWriterTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        game().Files().StartWriter();
        PassLoading();
        GameManagers::instance->SaveData();
        files().Settle();
    }
    void TearDown() override {
        files().Settle();
        files().beforeCommitStep = nullptr;
        GameFixture::TearDown();
    }
    FileStore& files() { return game().Files(); }
    // The writer stops before the commit step `step` of the next save-all until the gate opens.
    void HoldAt(std::string step, Gate& gate) {
        files().beforeCommitStep = [step, &gate, held = false](std::string_view at) mutable {
            if (held || at != step) return;
            held = true;
            EXPECT_TRUE(gate.Pass()) << "the test never let the writer go on";
        };
    }
    void SaveWith(int kongjian) {
        UIManagers::instance->kongjian = kongjian;
        GameManagers::instance->SaveData();
    }
};

TEST_F(SaveAllWriterTest, TheFrameThatSavesDoesNotWaitForTheDisk) {
    Gate gate;
    HoldAt("journal", gate);
    SaveWith(111);
    // Still here while the writer is held: the save-all only handed its texts over.
    EXPECT_TRUE(files().Writing());
    EXPECT_FALSE(Holds(dir.Read("AllDate.json"), 111));
    gate.Open();
    files().Settle();
    EXPECT_TRUE(Holds(dir.Read("AllDate.json"), 111));
}

TEST_F(SaveAllWriterTest, ASaveWhileTheLastIsStillBeingWrittenWaitsItsTurn) {
    std::vector<std::string> steps;  // written on the writer only
    Gate gate;
    files().beforeCommitStep = [&](std::string_view step) {
        steps.emplace_back(step);
        if (step == "rename AllShengLing.json" && std::count(steps.begin(), steps.end(), "journal") == 1) {
            EXPECT_TRUE(gate.Pass());
        }
    };
    LogCapture log;
    SaveWith(1);  // held halfway through its renames
    SaveWith(2);
    gate.Open();
    files().Settle();
    const auto journal = std::find(steps.begin(), steps.end(), "journal");
    const auto firstSync = std::find(steps.begin(), steps.end(), "sync");
    const auto secondJournal = std::find(journal + 1, steps.end(), "journal");
    ASSERT_NE(secondJournal, steps.end());
    EXPECT_LT(firstSync, secondJournal) << "the second commit began before the first one ended";
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "sync"), 2);
    EXPECT_TRUE(Holds(dir.Read("AllDate.json"), 2));
    EXPECT_TRUE(Holds(dir.Read(std::string(FileStore::kJournal)), 2));
    const auto written = std::count(log.Lines().begin(), log.Lines().end(), "数据保存写入");
    EXPECT_EQ(written % 2, 0);
    EXPECT_GE(written, 12) << "both save-alls report every file written";
    for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}

TEST_F(SaveAllWriterTest, AReadOfTheDataFolderWaitsForTheCommitInFlight) {
    Gate gate;
    HoldAt("rename AllDate.json", gate);  // the journal is in, the old file still in place
    SaveWith(333);
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        gate.Open();
    });
    const std::optional<std::string> text = files().ReadNow(Folder::Data, "AllDate.json");
    opener.join();
    ASSERT_TRUE(text);
    EXPECT_TRUE(Holds(*text, 333)) << "read the file the commit was about to replace";
}

TEST_F(SaveAllWriterTest, AFailureFoundOnTheWriterReachesThePlayer) {
    const std::string before = dir.Read("AllDate.json");
    const std::string lastSaved = LoginGGData::instance->logindata.outOnlineTime;
    clock().Set({2026, 12, 23, 10, 45, 0});
    // A folder where a temporary would go makes that write fail, as a full disk would.
    std::filesystem::create_directory(dir.File("ZhiBaoList.json.tmp"));
    LogCapture log;
    SaveWith(4);
    // The outcome comes back with the first frame after the writer is done (frames, not a wait, deliver it).
    for (int ms = 0; ms < 10000 && files().Writing(); ++ms) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_FALSE(log.Contains("保存失败")) << "told before a frame ran";
    EXPECT_TRUE(TipShows(SaveNotices::kSaveFailed));
    EXPECT_TRUE(log.Contains("保存失败, 旧存档保持不变"));
    EXPECT_EQ(dir.Read("AllDate.json"), before);
    EXPECT_EQ(LoginGGData::instance->logindata.outOnlineTime, lastSaved)
        << "the offline time still runs from the save on disk";
}

TEST_F(SaveAllWriterTest, ClosingWaitsForTheLastSave) {
    files().beforeCommitStep = [](std::string_view step) {
        if (step == "journal") std::this_thread::sleep_for(std::chrono::milliseconds(150));  // a slow disk
    };
    UIManagers::instance->kongjian = 5;
    LogCapture log;
    game().Shutdown();  // the closing save-all
    EXPECT_TRUE(Holds(dir.Read("AllDate.json"), 5));
    EXPECT_FALSE(files().Writing());
    EXPECT_TRUE(log.Contains("数据保存写入")) << "its outcome came back before the game ended";
}

}  // namespace
}  // namespace td::test
