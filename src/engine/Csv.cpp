/*
 * Cuts table text into lines and lines into cells, copying each piece so that the results outlive
 * the input.
 */
#include "engine/Csv.h"

namespace td::csv {

std::vector<std::string> SplitLines(std::string_view text) {
    // Starts with one line, so empty text still gives one.
    std::vector<std::string> lines(1);
    for (const char c : text) {
        if (c == '\r' || c == '"') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

std::vector<std::string> SplitCells(std::string_view line) {
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            // After a final comma this is an empty piece: "a," gives "a" and "".
            cells.emplace_back(line.substr(start));
            return cells;
        }
        cells.emplace_back(line.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace td::csv
