// The settings screen's 导出存档 and 导入存档: the whole save leaves as one archive and comes back byte for byte,
// checked completely before the player is asked, and loaded at once in place of the running game.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <sstream>
#include <filesystem>
#include <optional>
#include <string>

#include "app/GameWorld.h"
#include "engine/SaveExchange.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "state/SaveArchive.h"
#include "state/SaveBackups.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// A platform that exports into a folder of its own and imports whatever text it was handed.
class FolderExchange : public SaveExchange {
public:
    explicit FolderExchange(std::string folder) : folder_(std::move(folder)) {}
    std::string ExportPath(const std::string& fileName) override { return folder_ + "/" + fileName; }
    std::string Exported(const std::string& path) override {
        exported = path;
        return "存档已导出到 " + path;
    }
    std::optional<std::string> AskForImport(std::string& tip) override {
        if (toImport.empty()) {
            tip = "没有可导入的存档";
            return std::nullopt;
        }
        std::string text = toImport.front();
        toImport.pop_front();
        return text;
    }
    std::string exported;
    std::deque<std::string> toImport;

private:
    std::string folder_;
};

constexpr const char* kTip = "Overlay/TextTip/Text";
constexpr const char* kConfirm = "SetPanel/ImportConfirm";

class SaveExportImportTest : public GameFixture {
protected:
    // Starts a game on the fixture's folder with the exchange in place, past the loading bar.
    void StartWithExchange() {
        Start();
        auto owned = std::make_unique<FolderExchange>(outbox.Path());
        exchange = owned.get();
        game().UseSaveExchange(std::move(owned));
        PassLoading();
        Frame();
    }
    void OpenSettings() {
        OpenPanel(PanelId::Set);
        Frame();
    }
    std::string Exported() { return TempDirRead(exchange->exported); }
    static std::string TempDirRead(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    TempDir outbox;
    FolderExchange* exchange = nullptr;
};

TEST_F(SaveExportImportTest, AnExportedGameImportsIntoAnotherFolderAndPlaysOnAtOnce) {
    // The first machine: a game with 灵气 to its name, exported from the settings.
    StartWithExchange();
    UIManagers::instance->purse.Set(Currency::LingQi, 987654321);
    UIManagers::instance->purse.Set(Currency::BenYuan, 4321);
    OpenSettings();
    const DateTime when = clock().Now();
    Click("SetPanel/exportBtn");
    ASSERT_FALSE(exchange->exported.empty());
    EXPECT_EQ(std::filesystem::path(exchange->exported).filename().string(),
              "tiandao-" + when.ToCompactString() + ".json")
        << "named with the date and time of the export";
    EXPECT_EQ(Text(kTip), "存档已导出到 " + exchange->exported);
    const std::string archive = Exported();
    std::string why;
    const auto files = SaveArchive::Check(archive, why);
    ASSERT_TRUE(files) << why;
    const std::size_t races = JsonManager::instance->allShengLing.ShengLingList.size();
    Close();

    // The second machine: a new game of its own, which the archive replaces.
    TempDir first;
    std::filesystem::rename(dir.Path(), first.Path() + "/old");  // the fixture's folder is now a new one
    std::filesystem::create_directories(dir.Path());
    StartWithExchange();
    ASSERT_EQ(UIManagers::instance->lingQi, 2000);
    exchange->toImport.push_back(archive);
    OpenSettings();
    Click("SetPanel/importBtn");
    ASSERT_TRUE(Shown(kConfirm)) << "a whole archive asks before it overwrites";
    EXPECT_EQ(Text("SetPanel/ImportConfirm/Frame/tipTxt"), "导入将覆盖当前进度");
    EXPECT_EQ(UIManagers::instance->lingQi, 2000) << "nothing changes before the yes";
    Click("SetPanel/confirmBtn");

    // At once: the save folder holds the archive's records byte for byte, the old ones are kept aside, and the
    // game loaded again from them (no restart).
    for (const FileWrite& f : *files) EXPECT_EQ(dir.Read(f.name), f.contents) << f.name;
    // The game replaced is kept as it was at the moment of the import.
    EXPECT_NE(dir.Read(std::string(SaveBackups::kImportFolder) + "/AllDate.json").find("\"LingQi\":\"2000\""),
              std::string::npos);
    EXPECT_EQ(game().Loads(), 2);
    EXPECT_EQ(Text(kTip), "存档已导入");
    PassLoading();
    // The loading bar's absorption window pays a little on top.
    EXPECT_GE(UIManagers::instance->lingQi, 987654321);
    EXPECT_LT(UIManagers::instance->lingQi, 987654321 + 5000);
    EXPECT_EQ(UIManagers::instance->benYuan, 4321);
    EXPECT_EQ(JsonManager::instance->allShengLing.ShengLingList.size(), races);
    Frame(1.0f, 5);
    Close();
    Start();  // and it stays after a real restart
    PassLoading();
    EXPECT_GE(UIManagers::instance->lingQi, 987654321);
}

TEST_F(SaveExportImportTest, ABadArchiveChangesNothingAndTheTipSaysWhy) {
    StartWithExchange();
    OpenSettings();
    Click("SetPanel/exportBtn");
    const std::string good = Exported();
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    struct Case {
        const char* name;
        std::string text;
        const char* tip;
    };
    const Case cases[] = {
        {"not JSON", "just some words", "无法导入：这不是天道的存档，进度未改动"},
        {"another game", replaced("\"tiandao\"", "\"othergame\""), "无法导入：这不是天道的存档，进度未改动"},
        {"a file missing", replaced("\"AllDate.json\"", "\"AllDate.jsonx\""), "无法导入：存档里有不属于存档的文件，进度未改动"},
        {"a damaged field", replaced("\\\"LeveL\\\":1", "\\\"LeveL\\\":\\\"x\\\""), "无法导入：存档中有损坏的记录，进度未改动"},
    };
    UIManagers::instance->purse.Set(Currency::LingQi, 5555);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = dir.Read("AllDate.json");
        exchange->toImport.push_back(c.text);
        Click("SetPanel/importBtn");
        EXPECT_FALSE(Shown(kConfirm));
        EXPECT_EQ(Text(kTip), c.tip);
        EXPECT_EQ(dir.Read("AllDate.json"), before);
        EXPECT_FALSE(dir.Exists(std::string(SaveBackups::kImportFolder)));
        EXPECT_EQ(game().Loads(), 1);
        EXPECT_EQ(UIManagers::instance->lingQi, 5555);
    }
}

TEST_F(SaveExportImportTest, NoOrBackLeavesTheRunningGame) {
    StartWithExchange();
    OpenSettings();
    Click("SetPanel/exportBtn");
    const std::string archive = Exported();
    UIManagers::instance->purse.Set(Currency::LingQi, 7777);
    for (bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "cancel");
        // An archive that arrives while the settings are closed (a file dropped on the window) opens them.
        game().World().FindScreen("SetPanel")->Hide();
        game().ImportArchive(archive);
        Frame();
        ASSERT_TRUE(Shown("SetPanel"));
        ASSERT_TRUE(Shown(kConfirm));
        if (byBackKey) {
            ASSERT_TRUE(game().GetScene().Back());
            Frame();
        } else {
            Click("SetPanel/cancelBtn");
        }
        EXPECT_FALSE(Shown(kConfirm));
        EXPECT_TRUE(Shown("SetPanel"));
        Frame(1.0f, 2);
        EXPECT_EQ(game().Loads(), 1);
        EXPECT_GE(UIManagers::instance->lingQi, 7777) << "the running game plays on";
    }
}

}  // namespace
}  // namespace td::test
