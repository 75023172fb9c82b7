/*
 * The parts of the JSON reader and writer that need no templates: the scalar conversions, the
 * failure path and the error texts. WriteValue and ReadValue in the header pick one of these
 * functions by a member's type. The writers append to the caller's buffer; the number readers work
 * on the number's original text and set `out` only on success. While a failed read unwinds, the
 * Prepend functions build the path from the innermost step outwards, and Fail hands it to the
 * caller.
 */
#include "engine/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/Utf8.h"

namespace td::json {

std::string ReadError::Describe() const {
    switch (failure) {
        case ReadFailure::None: return "no error";
        case ReadFailure::NotJson: return "not valid JSON";
        case ReadFailure::Null: return "null, no record";
        case ReadFailure::NotObject: return "not a JSON object";
        case ReadFailure::WrongType: return "wrong type at " + where;
        case ReadFailure::OutOfMemory: return "out of memory";
    }
    return "unknown error";
}

namespace detail {
namespace {

// Tells 5.0 from an integer too large for 64 bits. Without this test -9223372036854775809 would be
// read again as a double, round to -2^63 and be accepted as a different number.
bool HasFractionOrExponent(std::string_view text) {
    return text.find_first_of(".eE") != std::string_view::npos;
}

}  // namespace

void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// Widening to double first fixes the digits written: 0.1f goes out as 0.100000001490116, and 5 as
// 5.0.
void AppendFloat(std::string& out, float value) {
    double number = value;
    if (std::isnan(number))
        number = 0.0;
    else if (std::isinf(number))
        number = number > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number, std::chars_format::general, 15);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    out += text;
    if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

namespace {

// How many bytes from `at` go out as they are: printable ASCII but '"' and '\\', and whole well-formed UTF-8
// characters. Save texts are mostly such runs, so they are copied in one piece.
std::size_t PlainRun(std::string_view text, std::size_t at) {
    const std::size_t start = at;
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c < 0x80) {
            if (c < 0x20 || c == '"' || c == '\\') break;
            ++at;
            continue;
        }
        const utf8::Decoded d = utf8::DecodeAt(text, at);
        if (!d.valid) break;
        at += d.length;
    }
    return at - start;
}

// The escaped form of a byte that cannot go out as it is.
void AppendEscape(std::string& out, unsigned char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0x0F];
            } else {
                out += "\xEF\xBF\xBD";  // not UTF-8: U+FFFD REPLACEMENT CHARACTER
            }
    }
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t run = PlainRun(text, i);
        out.append(text.data() + i, run);
        i += run;
        // The run may have reached the end, where there is no byte left to escape. Otherwise a
        // single byte is replaced and the scan resumes right after it, so several bad bytes in a
        // row give one U+FFFD each.
        if (i == text.size()) break;
        AppendEscape(out, static_cast<unsigned char>(text[i]));
        ++i;
    }
    out += '"';
}

bool ReadInteger(const Value& json, std::int64_t& out) {
    if (!json.IsNumber()) return false;
    const std::string& text = json.Text();
    const char* first = text.data();
    const char* last = first + text.size();
    std::int64_t number = 0;
    const auto result = std::from_chars(first, last, number);
    // Stopping early is not success: for 5.0 the parse ends at the point with 5 and falls through
    // to the double below.
    if (result.ec == std::errc() && result.ptr == last) {
        out = number;
        return true;
    }
    // 5.0 or 5e0 is still a whole number; 5.5 and numbers past 64 bits are not.
    if (!HasFractionOrExponent(text)) return false;
    double value = 0;
    const auto as_double = std::from_chars(first, last, value);
    if (as_double.ec != std::errc() || as_double.ptr != last) return false;
    // The upper bound is excluded because 2^63 itself does not fit, while -2^63 does. The range is
    // checked before the cast, which is undefined for a double outside it.
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (!(value >= -kLimit && value < kLimit) || std::trunc(value) != value) return false;
    out = static_cast<std::int64_t>(value);
    return true;
}

bool ReadFloat(const Value& json, float& out) {
    if (!json.IsNumber()) return false;
    const std::string& text = json.Text();
    const char* first = text.data();
    const char* last = first + text.size();
    float value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec == std::errc() && result.ptr == last) {
        out = value;
        return true;
    }
    // A number out of range leaves `value` unset, so the double decides which end it fell off:
    // 1e50 becomes the largest float, 1e-60 becomes zero, and the sign is kept.
    if (result.ec != std::errc::result_out_of_range) return false;
    // Beyond the float range: take the nearest finite float, the largest one or zero.
    const double number = json.AsDouble();
    const float limit = std::abs(number) >= 1.0 ? std::numeric_limits<float>::max() : 0.0f;
    out = std::signbit(number) ? -limit : limit;
    return true;
}

// A path is null when the caller wants no report. The dot is left out before an index: "[2]" under
// key nums becomes "nums[2]".
void PrependKey(std::string* path, std::string_view key) {
    if (path == nullptr) return;
    std::string segment(key);
    if (!path->empty() && path->front() != '[') segment += '.';
    path->insert(0, segment);
}

// Continuing that example, index 3 turns "nums[2]" into "[3].nums[2]", while an index before
// another index gets no dot.
void PrependIndex(std::string* path, std::size_t index) {
    if (path == nullptr) return;
    std::string segment;
    segment += '[';
    segment += std::to_string(index);
    segment += ']';
    if (!path->empty() && path->front() != '[') segment += '.';
    path->insert(0, segment);
}

// The result is false in every case, so a reader can record the failure and return in one
// statement, with or without an `error` to fill.
bool Fail(ReadError* error, ReadFailure failure, std::string where) {
    if (error != nullptr) {
        error->failure = failure;
        error->where = std::move(where);
    }
    return false;
}

}  // namespace detail
}  // namespace td::json
