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

void SlInfoData::QiangZheCsv() {
    TableReader::Read(ctx_, "QiangZhe.csv", 0, [this](const RowCells& c, const std::string&) {
        _InfoQiangZhe.push_back(CatalogRow<QiangZhe>(c, 0));
    });
}

void SlInfoData::ShengLingCsv() {
    TableReader::Read(ctx_, "ShengLing.csv", 1, [this](const RowCells& c, const std::string&) {
        // Parse the whole line first so a bad cell adds nothing of it.
        MiFa mifa = CatalogRow<MiFa>(c, 0);
        XueMai xuemai = CatalogRow<XueMai>(c, 3);
        QiWu qiwu = CatalogRow<QiWu>(c, 6);
        _InfoQiwu.push_back(qiwu);
        _InfoMiFa.push_back(mifa);
        _InfoXueMai.push_back(xuemai);
    });
}

}  // namespace td
