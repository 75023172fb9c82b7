/*
 * Parses each shipped table into scratch collections that are dropped when the check returns,
 * using row functions such as SlInfoData::QiangZheRow that also fill the live catalogues. Each
 * table pairs a fill step with an emptiness test over the same collection. Tables are tried in
 * array order, and the first broken one ends the check, so `why` describes a single table.
 */
#include "state/StaticTables.h"

#include <functional>
#include <optional>

#include "engine/FileStore.h"
#include "state/CSVTest.h"
#include "state/SlInfoData.h"
#include "state/TableReader.h"

namespace td {
namespace {

// Fills scratch collections from a table's text with the loader's own parser; false, with `why`, on a bad line.
using Fill = std::function<bool(const std::string& text, std::string& why)>;

// `row` is copied into the returned Fill, but the lambdas passed in hold references to locals of
// Check, so a Fill must not outlive that call. `firstLine` has to match the live loader's, as 0
// for QiangZhe.csv and 1 for ShengLing.csv do.
template <class Row>
Fill ByRow(const char* file, std::size_t firstLine, Row row) {
    return [file, firstLine, row](const std::string& text, std::string& why) {
        return TableReader::ReadText(file, text, firstLine,
                                     [&row](const RowCells& c, const std::string&) { row(c); }, &why);
    };
}

struct Table {
    const char* file;
    Fill fill;
    std::function<bool()> empty;  // nothing was read from it
};

}  // namespace

bool StaticTables::Check(const FileStore& files, std::string& why) {
    std::map<int, LingZhi> lingzhi;
    std::vector<Eve> events;
    std::vector<YunYu> yunyu;
    OrderedMap<ZhongZhu> zhongzhu;
    std::vector<QiangZhe> qiangzhe;
    std::vector<QiWu> qiwu;
    std::vector<MiFa> mifa;
    std::vector<XueMai> xuemai;
    ZhiBaoList zhibao;
    DongTianList dongtian;
    // ShengLing.csv fills three lists, yet testing `qiwu` is enough: ShengLingRow adds to all
    // three or, on a bad cell, to none.
    const Table tables[] = {
        {"TianDao.csv", ByRow("TianDao.csv", 2, [&](const RowCells& c) { CSVTest::LingzhiRow(lingzhi, c); }),
         [&] { return lingzhi.empty(); }},
        {"Events.csv", ByRow("Events.csv", 1, [&](const RowCells& c) { CSVTest::EventsRow(events, c); }),
         [&] { return events.empty(); }},
        {"YunYu.csv", ByRow("YunYu.csv", 0, [&](const RowCells& c) { CSVTest::YunyuRow(yunyu, c); }),
         [&] { return yunyu.empty(); }},
        {"ZhongZhu.csv", ByRow("ZhongZhu.csv", 1, [&](const RowCells& c) { CSVTest::ZhongZhuRow(zhongzhu, c); }),
         [&] { return zhongzhu.Size() == 0; }},
        {"QiangZhe.csv", ByRow("QiangZhe.csv", 0, [&](const RowCells& c) { SlInfoData::QiangZheRow(qiangzhe, c); }),
         [&] { return qiangzhe.empty(); }},
        {"ShengLing.csv",
         ByRow("ShengLing.csv", 1, [&](const RowCells& c) { SlInfoData::ShengLingRow(qiwu, mifa, xuemai, c); }),
         [&] { return qiwu.empty(); }},
        {"ZhiBao.csv", [&](const std::string& text, std::string& w) { return CSVTest::FillZhiBao(text, zhibao, &w); },
         [&] { return zhibao.zhibaoSumList.empty(); }},
        {"KaiPi.csv", [&](const std::string& text, std::string& w) { return CSVTest::FillDongTian(text, dongtian, &w); },
         [&] { return dongtian.dongTianAllList.empty(); }},
    };
    for (const Table& t : tables) {
        const std::string where = files.PathOf(Folder::Static, t.file);
        const std::optional<std::string> text = files.ReadNow(Folder::Static, t.file);
        std::string line;
        if (!text) {
            why = "the game's table " + where + " cannot be read";
        } else if (!t.fill(*text, line)) {
            why = "the game's table " + where + " is damaged at " + line;
        } else if (t.empty()) {
            // A table holding only its skipped leading lines parses without error, so emptiness
            // needs this separate test.
            why = "the game's table " + where + " has no rows";
        } else {
            // Only a whole table skips the advice and the return below.
            continue;
        }
        why += " (reinstall the game, or pass --static-dir with whole tables)";
        return false;
    }
    return true;
}

}  // namespace td
