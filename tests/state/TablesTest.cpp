// The static tables: line positions, tier ranges, Windows line ends, quotes and bad cells.
#include <set>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "state/CSVTest.h"
#include "state/SlInfoData.h"
#include "state/TableReader.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Puts two heading lines at 0 and 1, then `dataLines` rows, each named and numbered after its own
// zero-based line. With 44 rows the names run from 宝2 to 宝45, so a name found in a tier tells
// which line it came from.
std::string ZhiBaoTable(int dataLines, int emptyCommaLine = -1) {
    std::string t = "名称,等级,类型,等级,品阶,图\n说明\n";
    for (int i = 2; i < dataLines + 2; ++i) {
        std::string row = "宝" + std::to_string(i) + ",1,赐福至宝,1,后天灵宝," + std::to_string(i);
        if (i == emptyCommaLine) row += ",,,,";
        t += row + "\n";
    }
    return t;
}

TEST(TableFormatTest, TreasureTiersTakeLinePositionsAndSkipFourCommaLines) {
    ZhiBaoList list;
    CSVTest::FillZhiBao(ZhiBaoTable(44, 7), list);
    // The marked row stays in the full list and is left out of its tier only, so the full list has
    // 44 entries while the tiers add up to 43.
    EXPECT_EQ(list.zhibaoSumList.size(), 44u);
    const std::size_t sizes[] = {4, 3, 6, 10, 10, 10};  // line 7 falls in tier 2
    for (int t = 1; t <= 6; ++t) EXPECT_EQ(list.Tier(t).size(), sizes[t - 1]) << "tier " << t;
    EXPECT_EQ(list.Tier(1).front().name, "宝2");
    EXPECT_EQ(list.Tier(6).back().name, "宝45");
}

TEST(TableFormatTest, AShorterTreasureTableFillsTiersUpToItsLastLine) {
    ZhiBaoList list;
    CSVTest::FillZhiBao(ZhiBaoTable(9), list);  // lines 2 to 10
    EXPECT_EQ(list.Tier(1).size(), 4u);
    EXPECT_EQ(list.Tier(2).size(), 4u);
    EXPECT_EQ(list.Tier(3).size(), 1u);
    EXPECT_TRUE(list.Tier(4).empty());
}

TEST(TableFormatTest, WindowsLineEndsAndQuotesLoadTheSameRows) {
    const std::string plain = "头\n仙府,灵气加成,1,0,1000,1,0,10\n\n秘境,突破加成,2,1,3,1,1,15\n";
    // The same rows as `plain`, with carriage returns and with one quoted cell in each row.
    std::string windows = "头\r\n\"仙府\",灵气加成,1,0,1000,1,0,10\r\n\r\n秘境,\"突破加成\",2,1,3,1,1,15\r\n";
    DongTianList a, b;
    CSVTest::FillDongTian(plain, a);
    CSVTest::FillDongTian(windows, b);
    ASSERT_EQ(a.dongTianAllList.size(), 2u);
    // Whole records are compared, so a quote or carriage return left in a text cell would show up
    // here as a difference.
    EXPECT_EQ(a.dongTianAllList, b.dongTianAllList);
    EXPECT_EQ(a.dongTianAllList[0].name, "仙府");
    // The empty line still counts: the second row is line 3, still tier 1.
    EXPECT_EQ(b.Tier(1).size(), 2u);
}

TEST(TableFormatTest, ABadCellStopsTheLoaderAtThatLineKeepingEarlierRows) {
    LogCapture log;
    std::vector<std::string> names;
    // The second row has "x" where a number is wanted. Reading stops there, so the sound third row
    // is not delivered either, and the result is false.
    bool complete = TableReader::ReadText("QiangZhe.csv", "甲,1,2\n乙,x,2\n丙,3,4\n", 0,
                                          [&](const RowCells& c, const std::string&) {
                                              // The number is read before the name is stored. In
                                              // the other order 乙 would already be in `names` when
                                              // its bad cell is met.
                                              c.Int(1);
                                              names.push_back(c.Str(0));
                                          });
    EXPECT_FALSE(complete);
    EXPECT_EQ(names, std::vector<std::string>{"甲"});
    EXPECT_TRUE(log.Contains("QiangZhe.csv"));

    names.clear();
    // The row has cells 0 and 1 only. `c.Int(2)` is worked out as part of the argument, before
    // `push_back` runs, so nothing is stored for the row.
    TableReader::ReadText("QiangZhe.csv", "甲,1\n", 0, [&](const RowCells& c, const std::string&) {
        names.push_back(c.Str(0) + std::to_string(c.Int(2)));  // missing cell
    });
    EXPECT_TRUE(names.empty());
}

class ShippedTablesTest : public GameFixture {};

TEST_F(ShippedTablesTest, TheShippedTablesLoadWhole) {
    // The capture starts before the game does, so the last check of this test covers everything
    // logged while the tables load.
    LogCapture log;
    Start();
    Frame(1.0f / 60, 3);
    const CSVTest& t = *CSVTest::instance;
    ASSERT_EQ(t._InfoZhongZhu.Size(), 6u);
    const ZhongZhu* first = t._InfoZhongZhu.Find("1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name1, "人族");
    std::set<std::string> raceNames;
    for (const auto& [grade, row] : t._InfoZhongZhu)
        for (const auto* n : {&row.name1, &row.name2, &row.name3, &row.name4}) raceNames.insert(*n);
    // Six rows of four names give 24, and a set drops repeats, so 24 is reached only when no two
    // names are equal.
    EXPECT_EQ(raceNames.size(), 24u) << "race names are unique";
    const std::set<std::string> kinds = {"种族赐福", "孕育生灵", "启示生灵", "诞生血脉", "转为本源"};
    std::set<std::string> seen;
    for (const auto& card : t._InfoYunYu) {
        EXPECT_TRUE(kinds.count(card.name)) << card.name;
        seen.insert(card.name);
    }
    // The loop has shown that each card's name is a known kind; this adds the other direction,
    // that each kind has at least one card.
    EXPECT_EQ(seen, kinds);
    EXPECT_FALSE(t._InfoLingZhi.empty());
    EXPECT_FALSE(t._InfoEve.empty());
    const SlInfoData& s = *SlInfoData::instance;
    // Sets fold repeated grades together, so the comparisons below ask that each grade from 1 to 6
    // occurs and that no other grade does, whatever the number of rows.
    std::set<int> artGrades, championGrades;
    for (const auto& a : s._InfoMiFa) artGrades.insert(a.lv);
    for (const auto& c : s._InfoQiangZhe) championGrades.insert(c.lv);
    EXPECT_EQ(artGrades, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(championGrades, (std::set<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(s._InfoQiwu.size(), s._InfoMiFa.size());
    EXPECT_EQ(s._InfoXueMai.size(), s._InfoMiFa.size());
    std::set<std::string> treasureNames;
    const char* labels[] = {"后天灵宝", "后天至宝", "先天灵宝", "先天至宝", "混沌灵宝", "混沌至宝"};
    for (int tier = 1; tier <= 6; ++tier)
        for (const ZhiBao& z : CSVTest::instance->zhibaoAllList.Tier(tier)) {
            // A row's own level and label must agree with the tier its line position put it in. A
            // row inserted or moved in the table shifts the later ones and can break this at a
            // tier border.
            EXPECT_EQ(z.level, tier);
            EXPECT_EQ(z.typeLv, labels[tier - 1]);
            EXPECT_TRUE(z.type == "赐福至宝" || z.type == "气运至宝") << z.type;
            treasureNames.insert(z.name);
        }
    // Counts distinct names across all six tiers, so both a repeated name and a row missing from
    // its tier bring it below 44.
    EXPECT_EQ(treasureNames.size(), 44u);
    EXPECT_FALSE(log.Contains("读取失败"));
}

TEST_F(ShippedTablesTest, WithASavedTreasureRecordTheTableIsNotRead) {
    // The save files have to be in the folder before `Start`, because the game takes its saved
    // state from there. One record stands in for the table's 44, which makes the source of the
    // list plain.
    dir.Write("ZhiBaoList.json", R"({"zhibaoSumList":[{"name":"自存之宝","type":"赐福至宝","level":1,"lv":1,)"
                                 R"("typeLv":"后天灵宝","imgIndex":0}],"zhibaoOwnList":[]})");
    dir.Write("DongTianList.json", R"({"dongTianAllList":[]})");
    LogCapture log;
    Start();
    Frame(1.0f / 60, 3);
    const ZhiBaoList& z = CSVTest::instance->zhibaoAllList;
    ASSERT_EQ(z.zhibaoSumList.size(), 1u);
    EXPECT_EQ(z.zhibaoSumList[0].name, "自存之宝");
    // `zhibaoList1` is absent from the saved text and stays empty although the saved record has
    // level 1: the tier lists are not rebuilt from the full list.
    EXPECT_TRUE(z.zhibaoList1.empty());
    EXPECT_TRUE(log.Contains("洞天数据存在0"));
}

}  // namespace
}  // namespace td::test
