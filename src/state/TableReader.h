#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/GameContext.h"

namespace td {

// The cells of one table line, read by position. A missing cell or a bad integer throws BadRow,
// which stops the table's loader at that line.
class RowCells {
public:
    struct BadRow : std::runtime_error {
        using std::runtime_error::runtime_error;
    };

    RowCells(const std::vector<std::string>& cells, std::size_t line) : cells_(cells), line_(line) {}
    const std::string& Str(std::size_t index) const;
    int Int(std::size_t index) const;
    std::size_t Line() const { return line_; }

private:
    const std::vector<std::string>& cells_;
    std::size_t line_;
};

// Reads a static table: split into lines (carriage returns and double quotes removed, empty lines counted),
// from the first data line on, each non-empty line split at commas.
class TableReader {
public:
    // `row` gets each line's cells and the line's text; `done` runs after the table (read or not).
    using RowFn = std::function<void(const RowCells& cells, const std::string& lineText)>;

    static void Read(GameContext& ctx, const std::string& file, std::size_t firstLine, RowFn row,
                     std::function<void()> done = {});
    // The same on text at hand; returns false when a line stopped the table (logged, and told in `why`).
    static bool ReadText(const std::string& file, const std::string& text, std::size_t firstLine, const RowFn& row,
                         std::string* why = nullptr);
};

}  // namespace td
