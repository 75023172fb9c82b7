// A save-all is one commit: a kill at any instant leaves, at the next start, entirely the old save or entirely
// the new one; a save file that went missing beside the others comes back; the start touches only the game's
// own names; a data folder removed under a running game is made again.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "engine/Journal.h"
#include "engine/Log.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"
#include "state/SaveBackups.h"
#include "state/SaveNotices.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

namespace fs = std::filesystem;

const char* const kSaveAll[] = {"AllDate.json",      "AllShengLing.json", "ZhiBaoList.json",
                                "DongTianList.json", "MingZhong.json",    "LoginData.json"};
using Files = std::map<std::string, std::string>;

class SaveCommitTest : public GameFixture {
protected:
    Files SaveFiles() {
        Files files;
        for (const char* name : kSaveAll) files[name] = dir.Exists(name) ? dir.Read(name) : "<missing>";
        return files;
    }
    // Puts the folder back as `files` and the journal say.
    void Restore(const Files& files, const std::string& journal) {
        for (const auto& [name, text] : files) dir.Write(name, text);
        dir.Write(std::string(FileStore::kJournal), journal);
    }
    // A save-all in a child process that is killed just before its step number `step` (counting from 0).
    void SaveAllKilledAt(int step) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            game().Files().beforeCommitStep = [step, &seen](std::string_view) {
                if (seen++ == step) raise(SIGKILL);
            };
            GameManagers::instance->SaveData();
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    bool TipShows(const std::string& text) {
        for (int i = 0; i < 400; ++i) {
            if (Shown("TextTip") && Text("TextTip/Text") == text) return true;
            Frame(1.0f / 60);
        }
        return false;
    }
};

TEST_F(SaveCommitTest, AKillAtAnyStepOfASaveAllLeavesTheOldSaveOrTheNewOneWhole) {
    Start();
    PassLoading();
    GameManagers::instance->SaveData();
    const Files old = SaveFiles();
    const std::string oldJournal = dir.Read(std::string(FileStore::kJournal));
    UIManagers::instance->kongjian = 4242;
    UIManagers::instance->purse.Set(Currency::LingQi, 9876543210);
    clock().Set({2026, 12, 23, 10, 31, 0});

    // The steps: the journal is written, committed, each of the six files renamed, the folder synced.
    constexpr int kSteps = 9;
    std::vector<Files> seen;
    for (int step = 0; step <= kSteps; ++step) {
        Restore(old, oldJournal);
        SaveAllKilledAt(step);
        FileStore next(dir.Path(), dir.Path());
        next.Open(SaveBackups::Own());
        seen.push_back(SaveFiles());
        for (const char* name : kSaveAll) EXPECT_FALSE(dir.Exists(std::string(name) + ".tmp")) << name;
    }
    const Files& whole = seen.back();  // the save-all that was not killed
    ASSERT_NE(whole, old);
    EXPECT_NE(whole.at("AllDate.json").find("\"KongJian\":4242"), std::string::npos);
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        // Before the journal is in place the old save stands; from then on the start finishes the new one.
        EXPECT_EQ(seen[static_cast<std::size_t>(step)], step < 2 ? old : whole);
    }
}

TEST_F(SaveCommitTest, TheNextStartFinishesACommitAndTellsThePlayer) {
    Start();
    PassLoading();
    GameManagers::instance->SaveData();
    UIManagers::instance->kongjian = 5151;
    clock().Set({2026, 12, 23, 10, 44, 0});
    SaveAllKilledAt(4);  // after the journal and two of the six renames: the login record is still the old one
    const Files cut = SaveFiles();
    const std::string journal = dir.Read(std::string(FileStore::kJournal));
    Close();  // this game's own closing save is not the point: put the folder back as the kill left it
    Restore(cut, journal);
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(UIManagers::instance->kongjian, 5151);
    EXPECT_EQ(LoginGGData::instance->logindata.outOnlineTime, "2026-12-23 10:44:00");
    EXPECT_TRUE(TipShows(SaveNotices::kCommitFinished));
}

TEST_F(SaveCommitTest, AFileChangedAfterTheCommitIsLeftAlone) {
    Start();
    PassLoading();
    GameManagers::instance->SaveData();
    Close();
    // Edited by hand after the game closed: neither the committed text nor the text the commit replaced.
    const std::string edited = R"({"LingQi":"31337","ZhanLi":"0","LiangJie":0.0,"Worlds":0,"BenYuan":"0","LeveL":4,)"
                               R"("KongJian":0,"ZhiBaoSum":0})";
    dir.Write("AllDate.json", edited);
    FileStore next(dir.Path(), dir.Path());
    EXPECT_TRUE(next.Open(SaveBackups::Own()).empty());
    EXPECT_EQ(dir.Read("AllDate.json"), edited);
}

TEST_F(SaveCommitTest, AMissingOrEmptiedFileComesFromTheNewestCopyAndThePlayerIsTold) {
    Start();
    PassLoading();
    clock().Set({2026, 12, 23, 11, 0, 0});
    UIManagers::instance->kongjian = 1;  // the day before
    GameManagers::instance->SaveData();
    clock().Set({2026, 12, 24, 9, 0, 0});
    UIManagers::instance->kongjian = 2;  // the hour before
    GameManagers::instance->SaveData();
    clock().Set({2026, 12, 24, 10, 0, 0});
    UIManagers::instance->kongjian = 3;  // the last save
    GameManagers::instance->SaveData();
    startTime = {2026, 12, 24, 10, 30, 0};
    Close();
    const Files saved = SaveFiles();
    const std::string journal = dir.Read(std::string(FileStore::kJournal));
    const std::string hour = dir.Read("backup-hour/AllDate.json");

    const struct {
        const char* what;
        bool emptied;  // else deleted
        bool journal, hourBackup, dayBackup;
        int marker;
        std::string tip;
    } cases[] = {
        {"deleted, the journal holds the last save", false, true, true, true, 3, "存档文件丢失，已用最后一次保存恢复"},
        {"emptied by a power cut", true, true, true, true, 3, "存档损坏，已用最后一次保存恢复"},
        {"deleted, no journal", false, false, true, true, 2, "存档文件丢失，已用上一小时的备份恢复"},
        {"deleted, only the day's backup", false, false, false, true, 1, "存档文件丢失，已用前一天的备份恢复"},
        {"deleted, no copy at all", false, false, false, false, 0, SaveNotices::kFileReset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restore(saved, journal);
        dir.Write("backup-hour/AllDate.json", hour);
        if (!c.journal) fs::remove(dir.File(std::string(FileStore::kJournal)));
        if (!c.hourBackup) fs::remove(dir.File("backup-hour/AllDate.json"));
        if (!c.dayBackup) fs::remove(dir.File("backup-day/AllDate.json"));
        if (c.emptied)
            dir.Write("AllDate.json", "");
        else
            fs::remove(dir.File("AllDate.json"));
        Start();
        Frame(1.0f / 60, 3);
        EXPECT_EQ(UIManagers::instance->kongjian, c.marker);
        EXPECT_TRUE(TipShows(c.tip));
        Close();
    }
}

TEST_F(SaveCommitTest, TheStartLeavesFilesAndFoldersThatAreNotTheGamesAlone) {
    dir.Write("notes.tmp", "my notes");
    dir.Write("project.new/plan.txt", "plan");
    dir.Write("photos.old/a.jpg", "jpeg");
    dir.Write("AllDate.json.tmp", "half a save");
    dir.Write("backup-hour.new/AllDate.json", "half a backup");
    Start();
    PassLoading();
    Close();
    EXPECT_EQ(dir.Read("notes.tmp"), "my notes");
    EXPECT_EQ(dir.Read("project.new/plan.txt"), "plan");
    EXPECT_EQ(dir.Read("photos.old/a.jpg"), "jpeg");
    EXPECT_FALSE(dir.Exists("AllDate.json.tmp")) << "the game's own leftovers go";
    EXPECT_FALSE(dir.Exists("backup-hour.new"));
}

TEST_F(SaveCommitTest, ADataFolderRemovedWhileTheGamePlaysIsMadeAgainByTheNextSave) {
    Start();
    PassLoading();
    UIManagers::instance->kongjian = 808;
    fs::remove_all(dir.Path());
    LogCapture log;
    GameManagers::instance->SaveData();
    EXPECT_NE(dir.Read("AllDate.json").find("\"KongJian\":808"), std::string::npos);
    EXPECT_TRUE(log.Contains("已重新创建"));
    EXPECT_FALSE(log.Contains("旧存档保持不变"));
}

TEST_F(SaveCommitTest, BackupsAreCopiesThatAWriteInPlaceDoesNotReach) {
    Start();
    PassLoading();
    Prefs& prefs = game().GetPrefs();
    prefs.SetInt("nowDay", 23);
    GameManagers::instance->SaveData();
    clock().Set({2026, 12, 23, 11, 0, 0});
    GameManagers::instance->SaveData();  // a new hour: the files of 10 o'clock become the hour's backup
    ASSERT_TRUE(dir.Exists("backup-hour/QiangZhe.json"));
    const std::string inspection = dir.Read("backup-hour/QiangZhe.json");
    const std::string settings = dir.Read("backup-hour/prefs.json");
    for (const char* name : {"QiangZhe.json", "prefs.json"}) {
        std::fstream live(dir.File(name), std::ios::in | std::ios::out | std::ios::binary);
        live.seekp(0);
        live << "XXXX";  // written in place, as another program would
    }
    EXPECT_EQ(dir.Read("backup-hour/QiangZhe.json"), inspection);
    EXPECT_EQ(dir.Read("backup-hour/prefs.json"), settings);
}

}  // namespace
}  // namespace td::test
