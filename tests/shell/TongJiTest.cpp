// The player's history: counted while playing, saved and backed up with the other records, carried by an export,
// shown from the settings; a missing or damaged history starts from zero and harms nothing else.
#include <filesystem>

#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/FileStore.h"
#include "engine/JsonRecord.h"
#include "shell/RedImgManager.h"
#include "shell/TongJiData.h"
#include "shell/TongJiPanel.h"
#include "shell/UIManagers.h"
#include "state/LoginGGData.h"
#include "state/SaveArchive.h"
#include "state/SaveBackups.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Follows the history record from play to disk and back: counters change in the running game,
// Close saves them, and a new Start loads them. The tests then damage, remove or back up the file
// between runs to see what a load recovers, and pass it through an archive's export, check and
// replace. The player record here gives the damage cases known values to compare against.
const char* const kPlayer = R"({"LingQi":"54321","ZhanLi":"0","LiangJie":0.0,"Worlds":7,"BenYuan":"12",)"
                            R"("LeveL":3,"KongJian":0,"ZhiBaoSum":0})";

class TongJiTest : public GameFixture {
protected:
    TongJi& tongji() { return TongJiData::instance->tongji; }
    // Reads the file on disk, not the running game, so it is called after Close. A failed read is
    // reported but does not stop the test.
    TongJi Saved() {
        TongJi t;
        EXPECT_TRUE(json::Read(dir.Read(TongJi::kFile), t));
        return t;
    }
};

TEST_F(TongJiTest, CountsArePlayedSavedAndReadBack) {
    Start();
    PassLoading();
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    UIManagers::instance->purse.Set(Currency::LingQi, 100000);
    Click("MainPanel/yunYuBtn");  // a breeding paid for
    PickCardAndClose();
    UIManagers::instance->liangJie = 100;  // a filled gauge brings a tribulation
    Frame(0.5f, 4);
    EXPECT_EQ(tongji().yunYuNum, 1);
    EXPECT_EQ(tongji().tianJieNum, 1);
    EXPECT_GE(tongji().playSeconds, 6);
    EXPECT_EQ(tongji().maxZhanLi, UIManagers::instance->zhanLi);
    tongji().kaiTianWinner = "妖族";
    // Beyond 32 bits, so the round trip also shows that the sum is kept as 64-bit. Divided by
    // 100000000 it reads 30.0亿 on the panel below.
    tongji().lingQiSum = 3000000000;
    // A copy, taken before Close, because tongji() refers to the record of the running game.
    const TongJi played = tongji();
    Close();

    const TongJi saved = Saved();
    // Comparing the written JSON covers every field that is saved in one check.
    EXPECT_EQ(json::Write(saved), json::Write(played));
    // Once saved it is part of the hourly and daily backups and of an export.
    EXPECT_NE(std::find(SaveBackups::Files().begin(), SaveBackups::Files().end(), TongJi::kFile),
              SaveBackups::Files().end());

    Start();
    Frame(1.0f / 60, 3);
    // Compared before PassLoading, while only three short frames, 0.05 seconds in all, have run
    // that could add to the time played.
    EXPECT_EQ(json::Write(tongji()), json::Write(played));
    PassLoading();
    game().World().FindScreen("TongJiPanel")->Show();
    EXPECT_EQ(Text("TongJiPanel/numTxt_3"), "1次");
    EXPECT_EQ(Text("TongJiPanel/numTxt_5"), "妖族");
    EXPECT_EQ(Text("TongJiPanel/numTxt_1"), "30.0亿");
}

TEST_F(TongJiTest, EnergyEarnedCountsEveryGainAndNoSpending) {
    Start();
    PassLoading();
    LoginGGData::instance->logindata.frist = 1;
    RedImgManager::instance->ShowAllBtn();
    // Closed before the starting sum is read, so that nothing this panel may pay is counted as
    // part of the burst.
    if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    const std::int64_t before = tongji().lingQiSum;
    const std::int64_t burst = 2 * LoginGGData::instance->logindata.yunYULingQiCost;
    OpenPanel(PanelId::LingQiBaoFa);
    Click("LingQiBaoFaPanel/xishouBtn");
    EXPECT_EQ(tongji().lingQiSum, before + burst);
    Click("MainPanel/yunYuBtn");  // a breeding spends; the total earned stays
    // Shows that the breeding really went through; without it an unchanged sum would prove
    // nothing.
    EXPECT_TRUE(Shown("YunYuPanel"));
    EXPECT_EQ(tongji().lingQiSum, before + burst);
}

// Text that does not parse loses the whole record: the cut-short row gets 0, not 5. When only one
// field is bad, that field alone becomes 0 and tianJieNum keeps its 4. In both cases the damaged
// file is kept under another name. A missing file or an unknown key is not damage.
TEST_F(TongJiTest, AMissingOrDamagedHistoryStartsFromZeroAndHarmsNothingElse) {
    const struct {
        const char* name;
        const char* contents;  // null: no file
        int yunYuNum;          // what the history then holds
        int tianJieNum;
        bool keptAside;
    } cases[] = {
        {"missing", nullptr, 0, 0, false},
        {"not JSON", "\x01garbage", 0, 0, true},
        {"cut short", R"({"yunYuNum":5,"tianJie)", 0, 0, true},
        {"a negative count", R"({"yunYuNum":-3,"tianJieNum":4})", 0, 4, true},
        {"a count of the wrong type", R"({"yunYuNum":"many","tianJieNum":4})", 0, 4, true},
        {"whole", R"({"yunYuNum":5,"tianJieNum":4,"someLaterKey":1})", 5, 4, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case needs an empty folder: a backup or a set-aside copy from the case before
        // would change what is loaded or found.
        std::filesystem::remove_all(dir.Path());
        std::filesystem::create_directories(dir.Path());
        dir.Write("AllDate.json", kPlayer);
        if (c.contents) dir.Write(TongJi::kFile, c.contents);
        Start();
        Frame(1.0f / 60, 3);
        ASSERT_TRUE(TongJiData::instance->loaded);
        EXPECT_EQ(tongji().yunYuNum, c.yunYuNum);
        EXPECT_EQ(tongji().tianJieNum, c.tianJieNum);
        EXPECT_EQ(tongji().zhongZuNum, 0);
        // The player record is untouched by the history's state.
        EXPECT_EQ(UIManagers::instance->lingQi, 54321);
        // Stored under the key "Worlds" in the player record above.
        EXPECT_EQ(UIManagers::instance->wordsYiZhi, 7);
        bool aside = false;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path()))
            aside |= e.path().filename().string().rfind(std::string(TongJi::kFile) + ".corrupt-", 0) == 0;
        EXPECT_EQ(aside, c.keptAside);
        Close();
        // The next save-all writes a whole history again.
        EXPECT_EQ(Saved().tianJieNum, c.tianJieNum);
        EXPECT_EQ(dir.Read("AllDate.json").find("\"LingQi\":\"54321\"") != std::string::npos, true);
    }
}

// With an hourly copy at hand the unreadable file does not fall back to zeros. The copy holds a
// single key, which is enough for a load.
TEST_F(TongJiTest, AnUnreadableHistoryIsTakenFromTheHourlyBackup) {
    dir.Write(TongJi::kFile, "{]");
    dir.Write(std::string(SaveBackups::kHourFolder) + "/" + TongJi::kFile, R"({"tunShiNum":9})");
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(tongji().tunShiNum, 9);
}

TEST_F(TongJiTest, AnExportCarriesTheHistoryAndAnOlderOneImportsWithAFreshHistory) {
    Start();
    PassLoading();
    tongji().tianMoWin = 3;
    Close();
    // Opened on the closed game's folder, so the export takes what Close wrote.
    FileStore files(dir.Path(), staticDir);
    std::string error;
    ASSERT_TRUE(SaveArchive::Export(files, dir.File("save.json"), error)) << error;
    const std::string archive = dir.Read("save.json");
    std::optional<std::vector<FileWrite>> checked = SaveArchive::Check(archive, error);
    ASSERT_TRUE(checked) << error;
    auto history = std::find_if(checked->begin(), checked->end(), [](const FileWrite& w) { return w.name == TongJi::kFile; });
    ASSERT_NE(history, checked->end());
    TongJi carried;
    ASSERT_TRUE(json::Read(history->contents, carried));
    EXPECT_EQ(carried.tianMoWin, 3);

    // An archive made before the history was kept: the import writes a history of zeros beside the rest.
    std::string older = archive;
    // An archive holds each file as an escaped JSON string under its name. The leading comma is
    // part of the match, so the entry must not be the first.
    const std::string entry = ",\"" + std::string(TongJi::kFile) + "\":";
    const std::size_t at = older.find(entry);
    ASSERT_NE(at, std::string::npos);
    // Finds the quote that ends the history's string, with a closing brace right after it. This
    // works while the history is the last entry and its record does not end in a string value. The
    // erase takes the comma through that quote and leaves the brace.
    const std::size_t end = older.find("\"}", at + entry.size());
    older.erase(at, end + 1 - at);
    // This replaces the list that history points into, so history must not be used from here on.
    checked = SaveArchive::Check(older, error);
    ASSERT_TRUE(checked) << error;
    TempDir other;
    FileStore theirs(other.Path(), staticDir);
    ASSERT_TRUE(SaveArchive::Replace(theirs, *checked, error)) << error;
    TongJi fresh;
    ASSERT_TRUE(json::Read(other.Read(TongJi::kFile), fresh));
    EXPECT_EQ(json::Write(fresh), json::Write(TongJi{}));

    // A damaged history in an archive is refused like any other damaged file.
    std::string damaged = archive;
    // The backslash belongs to the text, since the record's quotes are escaped inside the archive.
    // A negative count, which a normal start resets to zero, makes the whole archive fail its
    // check.
    const std::string count = R"(tianMoWin\":3)";
    ASSERT_NE(damaged.find(count), std::string::npos);
    damaged.replace(damaged.find(count), count.size(), R"(tianMoWin\":-3)");
    EXPECT_FALSE(SaveArchive::Check(damaged, error));
}

// At most two units are shown and the rest is cut: 90061 seconds is 25 hours, 1 minute and 1
// second, and the last second is dropped. Hours do not turn into days.
TEST(TongJiPanelTest, TimePlayedReadsInTheLargestUnitsThatMatter) {
    const struct {
        std::int64_t seconds;
        const char* shown;
    } cases[] = {{0, "0秒"}, {59, "59秒"}, {60, "1分0秒"}, {3599, "59分59秒"}, {3600, "1小时0分"}, {90061, "25小时1分"}};
    for (const auto& c : cases) EXPECT_EQ(TongJiPanel::PlayTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace td::test
