// The shipped tables are checked whole before a game starts: each broken one is named.
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/FileStore.h"
#include "state/StaticTables.h"
#include "support/TempDir.h"

namespace td::test {
namespace {

// Runs StaticTables::Check on the shipped tables, which must pass, and then on copies with one
// spoiled table, which must fail. The check reads through a FileStore whose first path is an empty
// data folder and whose second is the folder of tables. A failure has to give a reason that names
// the table and the kind of damage.
TEST(StaticTablesTest, TheShippedTablesPass) {
    TempDir data;
    FileStore files(data.Path(), TIANDAO_STATIC_DIR);
    std::string why;
    EXPECT_TRUE(StaticTables::Check(files, why)) << why;
}

TEST(StaticTablesTest, EveryTableMissingEmptyOrWithABadLineIsNamed) {
    const char* const kTables[] = {"TianDao.csv", "Events.csv",    "YunYu.csv",  "ZhongZhu.csv",
                                   "QiangZhe.csv", "ShengLing.csv", "ZhiBao.csv", "KaiPi.csv"};
    const struct {
        const char* what;
        const char* said;
    } kDamage[] = {{"missing", "cannot be read"}, {"empty", "has no rows"}, {"a line of one cell", "damaged at line"}};
    for (const char* table : kTables) {
        for (const auto& damage : kDamage) {
            SCOPED_TRACE(std::string(table) + ": " + damage.what);
            TempDir tables;
            // Every case gets its own full copy, so just one table is broken at a time and the
            // shipped folder stays as it is.
            std::filesystem::copy(TIANDAO_STATIC_DIR, tables.Path(), std::filesystem::copy_options::recursive);
            const std::string path = tables.File(table);
            if (std::string(damage.what) == "missing") {
                std::filesystem::remove(path);
            } else if (std::string(damage.what) == "empty") {
                tables.Write(table, "");
            } else {
                // The line break in front makes x a row of its own even if the table does not end
                // with one.
                tables.Write(table, tables.Read(table) + "\nx\n");
            }
            TempDir data;
            FileStore files(data.Path(), tables.Path());
            std::string why;
            EXPECT_FALSE(StaticTables::Check(files, why));
            EXPECT_NE(why.find(table), std::string::npos) << why;
            EXPECT_NE(why.find(damage.said), std::string::npos) << why;
        }
    }
}

}  // namespace
}  // namespace td::test
