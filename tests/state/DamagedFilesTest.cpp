// A damaged save file is kept aside before anything is written over it; nothing crashes.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/AllData.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Plants damaged or half-written files in a temporary data folder, runs the game through its
// loading frames, then compares the managers' values, the folder and the log with what recovery
// must leave. The order matters: the files must be in place before Start(), and the LogCapture
// must exist before the step whose messages are checked. The failed-write test turns this round
// and breaks the folder under a game that is already running. The last two tests start no game and
// drive a FileStore directly.
class DamagedFilesTest : public GameFixture {};

// "null" and "[1,2,3]" are valid JSON but not records, so parsing alone does not make a file good:
// the top level must be an object too.
TEST_F(DamagedFilesTest, DamagedSavesAreKeptAsideThenTreatedAsMissing) {
    const struct {
        const char* file;
        const char* contents;
    } cases[] = {
        {"AllDate.json", R"({"LingQi":"5000","ZhanLi":"0","LiangJie":0.)"},  // cut short
        {"AllShengLing.json", "null"},
        {"LoginData.json", "[1,2,3]"},
        {"MingZhong.json", R"({"mingzhongLevel1":)"},  // cut short
        {"ZhiBaoList.json", "\x01\x02garbage"},
        {"DongTianList.json", ""},
    };
    for (const auto& c : cases) dir.Write(c.file, c.contents);
    LogCapture log;
    Start();
    Frame(1.0f / 60, 4);
    for (const auto& c : cases) {
        // One copy per file means the damage was handled once. The copy must hold the damaged
        // bytes unchanged, while the file under the real name must already be different.
        std::vector<std::string> copies = CorruptCopies(c.file);
        ASSERT_EQ(copies.size(), 1u) << c.file;
        EXPECT_EQ(dir.Read(copies[0]), c.contents) << c.file;
        EXPECT_NE(dir.Read(c.file), c.contents) << c.file << " was not rebuilt";
    }
    EXPECT_TRUE(log.Contains("Json为空"));
    // The game plays on from first-run values.
    EXPECT_EQ(UIManagers::instance->lingQi, 2000);
    ASSERT_EQ(JsonManager::instance->allShengLing.ShengLingList.size(), 1u);
}

TEST_F(DamagedFilesTest, ABadDecimalStringIsADamagedFieldNotASilentZero) {
    // "12x" starts with digits but does not end with them, and the BenYuan text is larger than
    // 9223372036854775807, the top of a 64-bit integer. Worlds and LeveL are good and must survive
    // beside them.
    const std::string text =
        R"({"LingQi":"12x","ZhanLi":"0","LiangJie":0.0,"Worlds":9,"BenYuan":"99999999999999999999",)"
        R"("LeveL":3,"KongJian":0,"ZhiBaoSum":0})";
    dir.Write("AllDate.json", text);
    LogCapture log;
    Start();
    Frame(1.0f / 60, 3);
    // Each bad count takes its first-run value; the good fields stay.
    EXPECT_EQ(UIManagers::instance->lingQi, 2000);
    // The first-run value here is 0, so this check alone could not tell a repair from a silent
    // zero; the log check for BenYuan does that.
    EXPECT_EQ(UIManagers::instance->benYuan, 0);
    EXPECT_EQ(UIManagers::instance->wordsYiZhi, 9);
    EXPECT_EQ(UIManagers::instance->level, 3);
    EXPECT_TRUE(log.Contains("AllDate.json 的 LingQi"));
    EXPECT_TRUE(log.Contains("AllDate.json 的 BenYuan"));
    std::vector<std::string> copies = CorruptCopies("AllDate.json");
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(dir.Read(copies[0]), text);
}

// The null entry is dropped, which leaves one race. Realms go by position, so "7" stays first,
// "-5" becomes "0" in its own place and six zeros follow to make eight.
TEST_F(DamagedFilesTest, ARosterWithShortRealmListsIsMadeWhole) {
    dir.Write("AllShengLing.json",
              R"({"ShengLingList":[{"name":"妖族","lvName":"1","jingJieNums":["7","-5"]},null]})");
    Start();
    Frame(1.0f / 60, 3);
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    ASSERT_EQ(roster.size(), 1u);
    // The missing realms are added, and the negative count is cleared once the roster is in.
    EXPECT_EQ(roster[0]->jingJieNums,
              (std::vector<std::string>{"7", "0", "0", "0", "0", "0", "0", "0"}));
}

TEST_F(DamagedFilesTest, AFailedWriteLeavesTheOldFileWhole) {
    Start();
    Frame(1.0f / 60, 3);
    // The count has to differ from the one on disk, otherwise an unchanged file would prove
    // nothing about the failed write.
    UIManagers::instance->purse.Set(Currency::LingQi, 123456);
    const std::string before = dir.Read("AllDate.json");
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(dir.File("AllDate.json.tmp"));
    LogCapture log;
    GameManagers::instance->SaveData();
    EXPECT_EQ(dir.Read("AllDate.json"), before);
    EXPECT_TRUE(log.Contains("写入失败"));
    // The folder is taken away again so that it cannot block a later write of this file.
    std::filesystem::remove(dir.File("AllDate.json.tmp"));
}

// A temporary file may hold only half a record, so opening the store deletes it and does not move
// it over the finished file.
TEST(FileStoreTest, LeftoverTemporaryFilesAreRemovedWhenTheStoreOpens) {
    TempDir d;
    d.Write("AllDate.json.tmp", "half");
    d.Write("AllDate.json", "whole");
    FileStore store(d.Path(), d.Path());
    store.Open({{"AllDate.json"}, {}});
    EXPECT_FALSE(d.Exists("AllDate.json.tmp"));
    EXPECT_EQ(d.Read("AllDate.json"), "whole");
}

// RequestRead() only queues the read, and the callback runs inside CompletePending(). The first
// call delivers "A" and queues the second read; the next call delivers "none", because a missing
// file arrives as an empty optional. If new requests were served in the same pass, both would show
// up after the first call.
TEST(FileStoreTest, ReadsCompleteOnlyOnTheNextCallAndNotBefore) {
    TempDir d;
    d.Write("a", "A");
    FileStore store(d.Path(), d.Path());
    Random random(1);
    std::vector<std::string> got;
    store.RequestRead(Folder::Data, "a", [&](std::optional<std::string> t) {
        got.push_back(t.value_or("?"));
        // A read asked for from a completion waits for the next frame.
        store.RequestRead(Folder::Data, "missing", [&](std::optional<std::string> m) {
            got.push_back(m ? *m : "none");
        });
    });
    EXPECT_TRUE(got.empty());
    store.CompletePending(random);
    EXPECT_EQ(got, std::vector<std::string>{"A"});
    store.CompletePending(random);
    EXPECT_EQ(got, (std::vector<std::string>{"A", "none"}));
}

}  // namespace
}  // namespace td::test
