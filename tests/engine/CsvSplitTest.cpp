/*
 * Checks the two steps that turn table text into cells: SplitLines cuts a text at line feeds and
 * SplitCells cuts one line at commas. Both give one piece more than there are separators, so an
 * empty input still yields one empty string. Quotes and carriage returns are dropped while lines
 * are cut, hence a comma inside quotes splits later like the others.
 */
#include "engine/Csv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(CsvSplitLines, CountsEveryLineFeed) {
    struct Case {
        const char* text;
        Lines lines;
    };
    // In the quoted row both quote pairs vanish but the comma stays, giving "x,y,z".
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a\n", {"a", ""}},
        {"a\n\nb", {"a", "", "b"}},
        {"\n\n", {"", "", ""}},
        {"a\r\nb\r\n", {"a", "b", ""}},
        {"a\rb", {"ab"}},
        {"\"x,y\",z\r\n\"\"\n", {"x,y,z", "", ""}},
        {"名字,等级\n人族,1", {"名字,等级", "人族,1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(td::csv::SplitLines(c.text), c.lines);
    }
}

TEST(CsvSplitLines, WindowsExportReadsLikePlainLineFeeds) {
    const std::string unix_text = "id,name\n1,灵根\n\n2,\"仙草\"\n";
    std::string windows_text;
    for (const char c : unix_text) {
        if (c == '\n') windows_text += '\r';
        windows_text += c;
    }
    EXPECT_EQ(td::csv::SplitLines(windows_text), td::csv::SplitLines(unix_text));
    EXPECT_EQ(td::csv::SplitLines(unix_text), (Lines{"id,name", "1,灵根", "", "2,仙草", ""}));
}

TEST(CsvSplitCells, EveryCommaSplits) {
    struct Case {
        const char* line;
        Lines cells;
    };
    const Case cases[] = {
        {"", {""}},
        {"a", {"a"}},
        {"a,,b", {"a", "", "b"}},
        {",", {"", ""}},
        {"a,", {"a", ""}},
        {" a , b ", {" a ", " b "}},
        {"轩辕剑,1,赐福至宝", {"轩辕剑", "1", "赐福至宝"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(td::csv::SplitCells(c.line), c.cells);
    }
}

}  // namespace
