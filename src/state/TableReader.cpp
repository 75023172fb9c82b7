/*
 * Cuts table text into lines and cells and hands each row to a callback. The cell accessors throw
 * BadRow, which ReadText catches to end the table, and rows delivered before that line stay with
 * the caller. Read applies the same steps to text that arrives from an asynchronous request.
 */
#include "state/TableReader.h"

#include "engine/Csv.h"
#include "engine/Decimal.h"
#include "engine/FileStore.h"
#include "engine/Log.h"

namespace td {

const std::string& RowCells::Str(std::size_t index) const {
    if (index >= cells_.size())
        throw BadRow("第" + std::to_string(index + 1) + "列缺失");
    return cells_[index];
}

int RowCells::Int(std::size_t index) const {
    const std::string& cell = Str(index);
    std::optional<std::int32_t> value = ParseInt32(cell);
    // Messages count columns from 1, so a bad cell at index 2 is reported as column 3.
    if (!value) throw BadRow("第" + std::to_string(index + 1) + "列不是整数: " + cell);
    return *value;
}

bool TableReader::ReadText(const std::string& file, const std::string& text, std::size_t firstLine,
                           const RowFn& row, std::string* why) {
    std::vector<std::string> lines = csv::SplitLines(text);
    for (std::size_t i = firstLine; i < lines.size(); ++i) {
        // Skipped lines still advance `i`, so a reported number matches the line's place in the
        // file.
        if (lines[i].empty()) continue;
        std::vector<std::string> cells = csv::SplitCells(lines[i]);
        try {
            // RowCells only refers to `cells`, which dies with this iteration, so a callback must
            // copy what it keeps.
            row(RowCells(cells, i), lines[i]);
        } catch (const RowCells::BadRow& e) {
            Log::Write(file + " 第" + std::to_string(i) + "行读取失败: " + e.what());
            if (why) *why = "line " + std::to_string(i + 1) + ": " + e.what();
            return false;
        }
    }
    return true;
}

void TableReader::Read(GameContext& ctx, const std::string& file, std::size_t firstLine, RowFn row,
                       std::function<void()> done) {
    ctx.files.RequestRead(Folder::Static, file,
                          [file, firstLine, row = std::move(row), done = std::move(done)](
                              std::optional<std::string> text) {
                              if (text) {
                                  // The result is dropped: after a bad line `done` still runs,
                                  // with the earlier rows in place.
                                  ReadText(file, *text, firstLine, row);
                              } else {
                                  Log::Write("无法读取表格 " + file);
                              }
                              if (done) done();
                          });
}

}  // namespace td
