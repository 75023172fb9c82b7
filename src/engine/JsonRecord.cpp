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

bool HasFractionOrExponent(std::string_view text) {
    return text.find_first_of(".eE") != std::string_view::npos;
}

}  // namespace

void AppendInteger(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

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

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c < 0x20) {
            switch (c) {
                case '\b': out += "\\b"; break;
                case '\f': out += "\\f"; break;
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                default:
                    out += "\\u00";
                    out += kHex[c >> 4];
                    out += kHex[c & 0x0F];
            }
            ++i;
        } else if (c < 0x80) {
            // A run of plain ASCII goes out in one piece.
            std::size_t end = i + 1;
            while (end < text.size()) {
                const auto d = static_cast<unsigned char>(text[end]);
                if (d < 0x20 || d >= 0x80 || d == '"' || d == '\\') break;
                ++end;
            }
            out.append(text.substr(i, end - i));
            i = end;
        } else if (const utf8::Decoded d = utf8::DecodeAt(text, i); d.valid) {
            out.append(text.substr(i, d.length));
            i += d.length;
        } else {
            out += "\xEF\xBF\xBD";  // U+FFFD REPLACEMENT CHARACTER
            ++i;
        }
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
    if (result.ec == std::errc() && result.ptr == last) {
        out = number;
        return true;
    }
    // 5.0 or 5e0 is still a whole number; 5.5 and numbers past 64 bits are not.
    if (!HasFractionOrExponent(text)) return false;
    double value = 0;
    const auto as_double = std::from_chars(first, last, value);
    if (as_double.ec != std::errc() || as_double.ptr != last) return false;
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
    if (result.ec != std::errc::result_out_of_range) return false;
    // Beyond the float range: take the nearest finite float, the largest one or zero.
    const double number = json.AsDouble();
    const float limit = std::abs(number) >= 1.0 ? std::numeric_limits<float>::max() : 0.0f;
    out = std::signbit(number) ? -limit : limit;
    return true;
}

void PrependKey(std::string* path, std::string_view key) {
    if (path == nullptr) return;
    std::string segment(key);
    if (!path->empty() && path->front() != '[') segment += '.';
    path->insert(0, segment);
}

void PrependIndex(std::string* path, std::size_t index) {
    if (path == nullptr) return;
    std::string segment;
    segment += '[';
    segment += std::to_string(index);
    segment += ']';
    if (!path->empty() && path->front() != '[') segment += '.';
    path->insert(0, segment);
}

bool Fail(ReadError* error, ReadFailure failure, std::string where) {
    if (error != nullptr) {
        error->failure = failure;
        error->where = std::move(where);
    }
    return false;
}

}  // namespace detail
}  // namespace td::json
