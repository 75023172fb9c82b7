#include "state/SlInfoData.h"

#include "state/TableReader.h"

namespace td {
namespace {

// Reads three cells (name, grade, effect) starting at `first` into a catalogue row.
template <class Row>
Row CatalogRow(const RowCells& c, std::size_t first) {
    Row row;
    row.name = c.Str(first);
    row.lv = c.Int(first + 1);
    row.effect = c.Int(first + 2);
    return row;
}

}  // namespace

void SlInfoData::Start() {
    QiangZheCsv();
    ShengLingCsv();
}

void SlInfoData::QiangZheRow(std::vector<QiangZhe>& into, const RowCells& c) {
    into.push_back(CatalogRow<QiangZhe>(c, 0));
}

void SlInfoData::ShengLingRow(std::vector<QiWu>& qiwu, std::vector<MiFa>& mifa, std::vector<XueMai>& xuemai,
                              const RowCells& c) {
    // Parse the whole line first so a bad cell adds nothing of it.
    MiFa art = CatalogRow<MiFa>(c, 0);
    XueMai blood = CatalogRow<XueMai>(c, 3);
    QiWu object = CatalogRow<QiWu>(c, 6);
    qiwu.push_back(object);
    mifa.push_back(art);
    xuemai.push_back(blood);
}

void SlInfoData::QiangZheCsv() {
    TableReader::Read(ctx_, "QiangZhe.csv", 0,
                      [this](const RowCells& c, const std::string&) { QiangZheRow(_InfoQiangZhe, c); });
}

void SlInfoData::ShengLingCsv() {
    TableReader::Read(ctx_, "ShengLing.csv", 1,
                      [this](const RowCells& c, const std::string&) { ShengLingRow(_InfoQiwu, _InfoMiFa, _InfoXueMai, c); });
}

}  // namespace td
