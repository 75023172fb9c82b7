// A whole save exported into one file and imported into another data folder arrives exactly; a bad file is
// refused and changes nothing.
#include <filesystem>
#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/FileStore.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/SaveArchive.h"
#include "state/SaveBackups.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Plays a short game, closes it and exports its folder as one JSON text, then passes that text,
// whole or spoiled, to the import. The import has two steps: Check() validates the text and
// returns the list of writes, and Replace() then applies that list to a folder. SaveOf() turns a
// folder into a map from file name to content so that two saves can be compared in one step; it
// leaves missing files out.
std::map<std::string, std::string> SaveOf(const TempDir& d) {
    std::map<std::string, std::string> files;
    for (const std::string& name : SaveBackups::Files())
        if (d.Exists(name)) files[name] = d.Read(name);
    return files;
}

class SaveArchiveTest : public GameFixture {
protected:
    // A played game in `dir`, closed; its archive text.
    std::string PlayedAndExported() {
        Start();
        PassLoading();
        UIManagers::instance->kongjian = 4321;
        // The amount does not fit in 32 bits, so a narrowing anywhere on the way through the
        // archive would show.
        UIManagers::instance->purse.Set(Currency::BenYuan, 8000000000);
        JsonManager::instance->Init("妖族", 1, "1");
        game().GetPrefs().SetInt("nowDay", 23);
        // Export reads the folder and not the running game, so the changes above must be on disk
        // before it starts.
        Close();
        FileStore files(dir.Path(), staticDir);
        std::string error;
        // The fatal ASSERT macros cannot be used in a function that returns a value, so a failed
        // export is reported here and the helper goes on.
        EXPECT_TRUE(SaveArchive::Export(files, dir.File("save.json"), error)) << error;
        return dir.Read("save.json");
    }
};

TEST_F(SaveArchiveTest, ExportThenImportGivesTheSameSaves) {
    const std::string archive = PlayedAndExported();
    TempDir other;
    // The other folder holds a save of its own, which the import keeps aside.
    other.Write("AllDate.json", R"({"LingQi":"1","ZhanLi":"0","LiangJie":0.0,"Worlds":0,"BenYuan":"0","LeveL":1,)"
                                R"("KongJian":77,"ZhiBaoSum":0})");
    const std::string theirs = other.Read("AllDate.json");
    FileStore files(other.Path(), staticDir);
    std::string error;
    // The target folder is still untouched after this call; only the returned list goes on to
    // Replace().
    std::optional<std::vector<FileWrite>> checked = SaveArchive::Check(archive, error);
    ASSERT_TRUE(checked) << error;
    ASSERT_TRUE(SaveArchive::Replace(files, *checked, error)) << error;
    EXPECT_EQ(SaveOf(other), SaveOf(dir));
    // Two folders lacking the same file would still compare equal, so the number of files is
    // checked as well.
    EXPECT_EQ(SaveOf(other).size(), SaveBackups::Files().size());
    EXPECT_EQ(other.Read("backup-import/AllDate.json"), theirs);

    // A game started on the imported folder plays on with the exported progress.
    std::filesystem::copy(other.Path(), dir.Path(),
                          std::filesystem::copy_options::overwrite_existing | std::filesystem::copy_options::recursive);
    Start();
    Frame(1.0f / 60, 3);
    EXPECT_EQ(UIManagers::instance->kongjian, 4321);
    EXPECT_EQ(UIManagers::instance->benYuan, 8000000000);
    EXPECT_EQ(JsonManager::instance->allShengLing.ShengLingList.size(), 2u);
    EXPECT_EQ(game().GetPrefs().GetInt("nowDay"), 23);
}

TEST_F(SaveArchiveTest, ABadFileIsRefusedWithItsReason) {
    const std::string good = PlayedAndExported();
    auto replaced = [&good](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        // If the wanted text were not found, the archive would stay good and the case would test
        // nothing, so that fails the test by itself. Only the first match is replaced.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
        return text;
    };
    // The entry is removed through the parser, because its value is a whole file held as one
    // escaped string and is awkward to cut out as text.
    auto without = [&good](const char* name) {
        nlohmann::json archive = nlohmann::json::parse(good);
        archive["files"].erase(name);
        return archive.dump();
    };
    // Each saved file is a JSON string inside the archive, so quotes within a file are escaped
    // once more: a field is searched for with backslashes, a file name without. "8e9" equals the
    // saved 8000000000 but is not plain decimal digits, so it is refused. The last case adds a
    // second QiangZhe.json holding the number 5, which must count as no file.
    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"game\":", "not a JSON object"},
        {"another game", replaced("\"game\":\"tiandao\"", "\"game\":\"other\""), "version"},
        {"a later version", replaced("\"version\":1", "\"version\":2"), "version"},
        {"a file missing", without("AllDate.json"), "no AllDate.json"},
        {"a file unknown", replaced("\"AllDate.json\":", "\"AllDate.jsonx\":"), "AllDate.jsonx"},
        {"a name that is a path", replaced("\"prefs.json\":", "\"../prefs.json\":"), "../prefs.json"},
        {"a damaged field", replaced("\\\"LeveL\\\":1", "\\\"LeveL\\\":\\\"one\\\""), "AllDate.json"},
        {"a count that is no number", replaced("\\\"BenYuan\\\":\\\"8000000000\\\"", "\\\"BenYuan\\\":\\\"8e9\\\""),
         "BenYuan"},
        {"a record cut short", replaced("\"MingZhong.json\":\"{", "\"MingZhong.json\":\"{{"), "MingZhong.json"},
        {"a file that is not text", replaced("\"}}", "\",\"QiangZhe.json\":5}}"), "no QiangZhe.json"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(SaveArchive::Check(c.text, error));
        // Only a part of the message is compared, so its wording may change as long as it still
        // names the file, field or cause.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    std::string error;
    // The unchanged archive must pass, which shows that the refusals above come from the edits.
    EXPECT_TRUE(SaveArchive::Check(good, error)) << error;
}

// Loading a game repairs a bad field and plays on, but an export refuses the save, names the file
// and leaves no archive behind.
TEST_F(SaveArchiveTest, ADamagedSaveIsNotExported) {
    dir.Write("AllDate.json", "{\"LeveL\":\"x\"}");
    FileStore files(dir.Path(), staticDir);
    std::string error;
    EXPECT_FALSE(SaveArchive::Export(files, dir.File("save.json"), error));
    EXPECT_NE(error.find("AllDate.json"), std::string::npos) << error;
    EXPECT_FALSE(dir.Exists("save.json"));
}

}  // namespace
}  // namespace td::test
