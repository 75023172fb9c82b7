// The save-all writes its files as one (all or nothing, two syncs), every minute of play and on demand,
// and tells the player when it could not.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "sim/AutoSave.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SaveNotices.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// The save-all's files, in the order it writes them.
const char* const kSaveAll[] = {"AllDate.json",    "AllShengLing.json", "ZhiBaoList.json",
                                "DongTianList.json", "MingZhong.json",   "LoginData.json"};

class SaveAllTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
    }
    std::map<std::string, std::string> SavedFiles() {
        std::map<std::string, std::string> files;
        for (const char* name : kSaveAll) files[name] = dir.Read(name);
        return files;
    }
    std::vector<std::string> Temporaries() {
        std::vector<std::string> found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            if (e.path().extension() == ".tmp" && !e.is_directory()) found.push_back(e.path().filename().string());
        return found;
    }
};

TEST_F(SaveAllTest, WritesEveryFileWithTwoSyncsTheJournalAndTheFolder) {
    UIManagers::instance->purse.Set(Currency::LingQi, 987654321012);
    clock().Set({2026, 12, 23, 10, 30, 5});
    const std::size_t syncsBefore = game().Files().SyncCount();
    GameManagers::instance->SaveData();
    EXPECT_EQ(game().Files().SyncCount() - syncsBefore, 2u);
    EXPECT_NE(dir.Read("AllDate.json").find("\"987654321012\""), std::string::npos);
    EXPECT_NE(dir.Read("LoginData.json").find("\"2026-12-23 10:30:05\""), std::string::npos);
    EXPECT_TRUE(Temporaries().empty());
}

TEST_F(SaveAllTest, ASaveAllThatFailsOnItsThirdFileKeepsEveryOldFile) {
    GameManagers::instance->SaveData();
    const auto before = SavedFiles();
    const std::string lastSaved = LoginGGData::instance->logindata.outOnlineTime;
    UIManagers::instance->kongjian = 424242;
    clock().Set({2026, 12, 23, 10, 45, 0});
    // A folder where the third file's temporary would go makes that write fail, as a full disk would.
    std::filesystem::create_directory(dir.File(std::string(kSaveAll[2]) + ".tmp"));
    LogCapture log;
    GameManagers::instance->SaveData();
    EXPECT_EQ(SavedFiles(), before) << "no file of the new save may land when one of them failed";
    EXPECT_TRUE(Temporaries().empty()) << "the temporaries written before the failure are removed";
    EXPECT_TRUE(log.Contains("保存失败"));
    EXPECT_TRUE(log.Contains("ZhiBaoList.json"));
    EXPECT_TRUE(TipShows(SaveNotices::kSaveFailed));
    EXPECT_EQ(LoginGGData::instance->logindata.outOnlineTime, lastSaved)
        << "the offline time still runs from the save on disk";

    // Once the disk has room again, the next autosave writes the whole new save.
    std::filesystem::remove(dir.File(std::string(kSaveAll[2]) + ".tmp"));
    Frame(1.0f, static_cast<int>(AutoSave::kInterval));
    EXPECT_NE(dir.Read("AllDate.json").find("\"KongJian\":424242"), std::string::npos);
}

TEST_F(SaveAllTest, AutosavesAfterEveryMinuteOfPlay) {
    // Nothing drifts in to be collected: a seed or an ore arriving is progress and is saved at once, not at the minute.
    CloneManager::instance->ClearMap();
    UIManagers::instance->kongjian = 55555;
    float played = 0;
    while (dir.Read("AllDate.json").find("\"KongJian\":55555") == std::string::npos && played < 70) {
        Frame(0.5f);
        played += 0.5f;
    }
    EXPECT_LE(played, AutoSave::kInterval) << "a minute of play is never lost";
    // The offline time of a later start runs from the autosave.
    EXPECT_NE(dir.Read("LoginData.json").find("\"outOnlineTime\":\"" + clock().Now().ToString()), std::string::npos);

    UIManagers::instance->kongjian = 66666;
    Frame(1.0f, 59);
    EXPECT_EQ(dir.Read("AllDate.json").find("\"KongJian\":66666"), std::string::npos) << "not before the next minute";
    Frame(1.0f, 1);
    EXPECT_NE(dir.Read("AllDate.json").find("\"KongJian\":66666"), std::string::npos);
}

}  // namespace
}  // namespace td::test
