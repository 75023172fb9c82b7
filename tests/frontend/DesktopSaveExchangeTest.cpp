// Where a desktop export goes: the XDG download folder when there is one, else the home folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "frontend/DesktopSaveExchange.h"
#include "support/TempDir.h"

namespace td::test {
namespace {

// Sets an environment variable for the scope of a test, and puts the old value back.
class EnvVar {
public:
    EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
        // The old value is copied before anything is set, since setenv and unsetenv may invalidate
        // the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) {
            setenv(name, value->c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    ~EnvVar() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would put the old value back a second time, perhaps after another guard had set the
    // variable anew.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the guard; the tests pass literals.
    const char* name_;
    // Empty when the variable was not set, so that it is unset again and not left as an empty
    // string.
    std::optional<std::string> old_;
};

TEST(DesktopSaveExchangeTest, AnExportGoesToTheDownloadFolderElseHome) {
    TempDir home;
    std::filesystem::create_directories(home.Path() + "/Downloads");
    std::filesystem::create_directories(home.Path() + "/Elsewhere");
    struct Case {
        const char* name;
        std::optional<std::string> xdgDownload;  // $XDG_DOWNLOAD_DIR
        std::string userDirs;                    // the line in ~/.config/user-dirs.dirs, or none
        std::string expected;                    // under the home folder
    };
    // The first case names two existing folders, and the variable wins over user-dirs. "Gone" is
    // never created, so both of its sources fail and the export falls back to home, as it does
    // when nothing is configured.
    const Case cases[] = {
        {"the variable", home.Path() + "/Elsewhere", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", "/Elsewhere"},
        {"user-dirs with $HOME", std::nullopt, "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"", "/Downloads"},
        {"user-dirs spelled out", std::nullopt, "XDG_DOWNLOAD_DIR=\"" + home.Path() + "/Elsewhere\"", "/Elsewhere"},
        {"a folder that is not there", home.Path() + "/Gone", "XDG_DOWNLOAD_DIR=\"$HOME/Gone\"", ""},
        {"no user-dirs", std::nullopt, "", ""},
    };
    EnvVar homeVar("HOME", home.Path());
    // Unset so that a value from the machine running the test can't lead away from .config under
    // the temporary home.
    EnvVar config("XDG_CONFIG_HOME", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EnvVar download("XDG_DOWNLOAD_DIR", c.xdgDownload);
        // Without an entry the file still exists, holding just its comment line and a blank one.
        home.Write(".config/user-dirs.dirs", "# written by xdg-user-dirs-update\n" + c.userDirs + "\n");
        EXPECT_EQ(DesktopSaveExchange::DownloadFolder(), home.Path() + c.expected);
        DesktopSaveExchange exchange;
        EXPECT_EQ(exchange.ExportPath("tiandao-x.json"), home.Path() + c.expected + "/tiandao-x.json");
    }
}

TEST(DesktopSaveExchangeTest, ADroppedFileIsReadWholeUnlessItIsMissingOrHuge) {
    TempDir dir;
    dir.Write("save.json", "{\"game\":\"tiandao\"}");
    EXPECT_EQ(DesktopSaveExchange::ReadDropped(dir.File("save.json")), "{\"game\":\"tiandao\"}");
    EXPECT_EQ(DesktopSaveExchange::ReadDropped(dir.File("missing.json")), "");
    // Grows the file to one byte past the limit; it must then be refused whole, not cut to the
    // part that fits.
    std::filesystem::resize_file(dir.File("save.json"), DesktopSaveExchange::kMaxArchiveBytes + 1);
    EXPECT_EQ(DesktopSaveExchange::ReadDropped(dir.File("save.json")), "");
}

}  // namespace
}  // namespace td::test
