#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace td::csv {

// The static tables are plain comma-separated text exported from a spreadsheet.

// Deletes every '\r' and every '"', then splits at each '\n'. Empty lines stay in the
// count, so line numbers match the file: "a\n\nb" gives 3 lines, "a\n" gives "a" and "".
std::vector<std::string> SplitLines(std::string_view text);

// Splits at every comma; no quoting, cells keep their spaces. "a,,b" gives 3 cells, ""
// gives one empty cell.
std::vector<std::string> SplitCells(std::string_view line);

}  // namespace td::csv
