// Rotating backups: the last save-all of the previous hour and of the previous day stand behind every record.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/SaveNotices.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Makes save-alls at chosen clock times and checks which save each backup folder then holds.
// SaveAt stamps the player record with a marker and Holds looks for that marker in a file, so a
// backup is recognised by the save it came from. The rotation is followed across an hour and a
// day, then the live record and its backups are damaged between restarts. The two tests at the end
// need no game: they use a bare FileStore to check that a cut folder swap is finished and that a
// snapshot keeps its old text.
class SaveBackupsTest : public GameFixture {
protected:
    // Saves with the marker `kongjian` (no operation of the game changes it) at `when`.
    void SaveAt(const DateTime& when, int marker) {
        // The clock goes first, because the hour and day of a save decide whether the files it
        // replaces become a backup.
        clock().Set(when);
        UIManagers::instance->kongjian = marker;
        GameManagers::instance->SaveData();
    }
    // The comma closes the number: without it marker 1 would also be found in a record that holds
    // 12.
    static std::string Marker(int marker) { return "\"KongJian\":" + std::to_string(marker) + ","; }
    bool Holds(const std::string& file, int marker) { return dir.Read(file).find(Marker(marker)) != std::string::npos; }
};

TEST_F(SaveBackupsTest, KeepsTheLastSaveOfThePreviousHourAndOfThePreviousDay) {
    Start();
    PassLoading();
    SaveAt({2026, 12, 23, 10, 20, 0}, 11);
    // The last second of the hour still belongs to it. The save at 11:00:00 then has to keep
    // marker 12, the newest of the two saves, and not 11.
    SaveAt({2026, 12, 23, 10, 59, 59}, 12);
    EXPECT_FALSE(dir.Exists("backup-hour")) << "no hour has passed yet";
    SaveAt({2026, 12, 23, 11, 0, 0}, 21);
    EXPECT_TRUE(Holds("backup-hour/AllDate.json", 12)) << "the last save of 10 o'clock";
    EXPECT_FALSE(dir.Exists("backup-day"));
    SaveAt({2026, 12, 23, 11, 30, 0}, 22);
    EXPECT_TRUE(Holds("backup-hour/AllDate.json", 12)) << "a save in the same hour leaves the backup";
    // Hour and day both change here, so both backups take the files this save replaces, those with
    // marker 22.
    SaveAt({2026, 12, 24, 9, 0, 0}, 31);
    EXPECT_TRUE(Holds("backup-hour/AllDate.json", 22));
    EXPECT_TRUE(Holds("backup-day/AllDate.json", 22)) << "the last save of the 23rd";
    // Only the hour changes here: its backup moves on to 31 while the day's stays at 22.
    SaveAt({2026, 12, 24, 10, 0, 0}, 41);
    EXPECT_TRUE(Holds("backup-hour/AllDate.json", 31));
    EXPECT_TRUE(Holds("backup-day/AllDate.json", 22));
    // The whole folder is kept, not only the player record.
    for (const char* name : {"LoginData.json", "AllShengLing.json", "MingZhong.json", "ZhiBaoList.json",
                             "DongTianList.json", "QiangZhe.json"})
        EXPECT_TRUE(dir.Exists(std::string("backup-day/") + name)) << name;
    EXPECT_FALSE(dir.Exists("backup-hour.new"));
    EXPECT_FALSE(dir.Exists("backup-hour.old"));
}

TEST_F(SaveBackupsTest, AnUnreadableRecordComesFromTheNewestBackupThatReads) {
    Start();
    PassLoading();
    SaveAt({2026, 12, 23, 11, 0, 0}, 1);
    SaveAt({2026, 12, 24, 9, 0, 0}, 2);   // day backup: 1
    SaveAt({2026, 12, 24, 10, 0, 0}, 3);  // hour backup: 2
    Close();
    // Both texts are read once before the loop, because the cases overwrite the backup files and
    // later ones need the good text again.
    const std::string hour = dir.Read("backup-hour/AllDate.json");
    const std::string day = dir.Read("backup-day/AllDate.json");
    startTime = {2026, 12, 24, 10, 30, 0};  // the restarts save within the same hour: the backups stay as they are

    const struct {
        const char* name;
        bool hourReadable;
        bool dayReadable;
        int marker;
        std::string tip;
    } cases[] = {
        {"the hour's backup", true, true, 2, "存档损坏，已用上一小时的备份恢复"},
        {"the day's backup when the hour's is damaged too", false, true, 1, "存档损坏，已用前一天的备份恢复"},
        {"first-run values when no backup reads", false, false, 0, SaveNotices::kFileReset},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The text stops inside a string, so it cannot be parsed. It is written anew for each
        // case, since Close saves a good record at the end of the one before.
        dir.Write("AllDate.json", "{\"LingQi\":\"50");
        dir.Write("backup-hour/AllDate.json", c.hourReadable ? hour : "garbage");
        dir.Write("backup-day/AllDate.json", c.dayReadable ? day : "");
        Start();
        Frame(1.0f / 60, 3);
        EXPECT_EQ(UIManagers::instance->kongjian, c.marker);
        EXPECT_TRUE(TipShows(c.tip));
        Close();
    }
}

TEST(SnapshotTest, ASwapCutShortIsFinishedWhenTheStoreOpens) {
    TempDir d;
    // Cut between its two renames: the old folder was moved aside, the new one not yet in place.
    d.Write("backup-hour.old/AllDate.json", "old");
    d.Write("backup-day.new/AllDate.json", "half built");
    d.Write("backup-day/AllDate.json", "day");
    // Opening the store is the only step before the checks. The hour has just its old folder,
    // which goes back to its name; the day's folder is in place, so the half-built new one is
    // dropped.
    FileStore store(d.Path(), d.Path());
    EXPECT_EQ(d.Read("backup-hour/AllDate.json"), "old");
    EXPECT_FALSE(d.Exists("backup-hour.old"));
    EXPECT_FALSE(d.Exists("backup-day.new"));
    EXPECT_EQ(d.Read("backup-day/AllDate.json"), "day");
}

TEST(SnapshotTest, KeepsTheVersionOfTheMomentWhenTheFileIsReplacedLater) {
    TempDir d;
    FileStore store(d.Path(), d.Path());
    ASSERT_TRUE(store.Replace("a.json", "first"));
    // A name with no file behind it is left out of the snapshot and does not make the call fail.
    ASSERT_TRUE(store.Snapshot("kept", {"a.json", "missing.json"}));
    std::string why;
    ASSERT_TRUE(store.ReplaceAll({{"a.json", "second"}}, why)) << why;
    EXPECT_EQ(d.Read("kept/a.json"), "first");
    EXPECT_EQ(d.Read("a.json"), "second");
    EXPECT_FALSE(d.Exists("kept/missing.json"));
}

}  // namespace
}  // namespace td::test
