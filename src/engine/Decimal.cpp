#include "engine/Decimal.h"

#include <charconv>
#include <system_error>

#include "engine/Log.h"
#include "engine/Utf8.h"

namespace td {
namespace {

template <class I>
bool ParseWhole(std::string_view text, I& out) {
    const char* last = text.data() + text.size();
    const auto result = std::from_chars(text.data(), last, out);
    return result.ec == std::errc() && result.ptr == last;
}

// At most this many bytes of a bad text go to the log; a damaged file may hold
// anything in the place of a number.
constexpr std::size_t kLoggedTextLimit = 64;

// The text in double quotes for a log line. (Built by appending: GCC 12 gives a false
// -Wrestrict warning for "literal" + std::string.)
std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    if (text.size() <= kLoggedTextLimit) {
        quoted += text;
        quoted += '"';
        return quoted;
    }
    quoted += utf8::CutAt(text, kLoggedTextLimit);  // never half a character
    quoted += "\"...";
    return quoted;
}

}  // namespace

std::int64_t ParseDecimal(std::string_view text) {
    std::int64_t value = 0;
    if (ParseWhole(text, value)) return value;
    std::string line = "bad decimal number ";
    line += Quoted(text);
    line += ", read as 0";
    Log::Write(line);
    return 0;
}

std::string ToDecimal(std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    std::int32_t value = 0;
    if (ParseWhole(text, value)) return value;
    return std::nullopt;
}

}  // namespace td
