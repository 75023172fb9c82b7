#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace td {

// The large counters (currencies, head-counts, combat power) are int64_t in memory and
// decimal strings in the save files.

// The whole of `text` as a signed 64-bit decimal ("-5", "9000000000"). Anything else
// (empty, junk, trailing characters, a '+' sign or spaces, out of range) gives 0 and a
// log line naming the text, so a damaged file costs a value, not the game.
std::int64_t ParseDecimal(std::string_view text);

// Plain decimal text, '-' for negatives, no grouping.
std::string ToDecimal(std::int64_t value);

// The whole of `text` as a signed 32-bit decimal, for integer cells of the tables;
// nullopt for anything else. Does not log: the table loader reports the line.
std::optional<std::int32_t> ParseInt32(std::string_view text);

}  // namespace td
