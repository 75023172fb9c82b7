/*
 * Turns one JSON text into a tree of Values. A Parser holds the text and one shared read position,
 * at_; each value reader starts with at_ on the first character of its value and on success leaves
 * it just past the last. Parse looks at that character and hands over to Object, Array, String or
 * Number, and the first two call Parse again with a depth one greater. An empty optional means a
 * syntax error and is passed straight up to Document, while an Unreadable value is an ordinary
 * result that its parent stores. Find then looks members up in the finished tree.
 */
#include "engine/JsonValue.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <vector>

#include "engine/Utf8.h"

namespace td::json {

// A recursive-descent reader of JSON (RFC 8259). Syntax errors fail the whole text; values that are well
// formed but unusable become Unreadable and parsing goes on.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
    }

    // Only whitespace may follow the root value: for `{} x` the empty object parses, at_ stops on
    // x and the text is refused.
    std::optional<Value> Document() {
        std::optional<Value> root = Parse(0);
        SkipSpace();
        if (!root || at_ != text_.size() || root->kind_ == Value::Kind::Unreadable) return std::nullopt;
        return root;
    }

private:
    static Value Unreadable() {
        Value v;
        v.kind_ = Value::Kind::Unreadable;
        return v;
    }

    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++at_;
        }
    }

    // Skips whitespace even when it then returns false, so a caller can test one character after
    // another at the same spot, as Object does with ',' and then '}'.
    bool Take(char c) {
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != c) return false;
        ++at_;
        return true;
    }

    bool Word(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    std::optional<Value> Parse(int depth) {
        SkipSpace();
        if (at_ >= text_.size()) return std::nullopt;
        const char c = text_[at_];
        if (c == '{' || c == '[') {
            // The root has depth 0, so containers at depths 0 to 255 are built and one at depth
            // 256 is skipped. Strings, numbers and words at that depth are still read, since they
            // do not recurse.
            if (depth >= Value::kMaxDepth) return SkipNested() ? std::optional(Unreadable()) : std::nullopt;
            return c == '{' ? Object(depth) : Array(depth);
        }
        if (c == '"') return String();
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        Value v;
        if (Word("null")) return v;
        if (Word("true") || Word("false")) {
            v.kind_ = Value::Kind::Bool;
            v.boolean_ = c == 't';
            return v;
        }
        return std::nullopt;
    }

    std::optional<Value> Object(int depth) {
        ++at_;
        Value v;
        v.kind_ = Value::Kind::Object;
        if (Take('}')) return v;
        do {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') return std::nullopt;
            std::optional<Value> key = String();
            if (!key || !Take(':')) return std::nullopt;
            std::optional<Value> item = Parse(depth + 1);
            if (!item) return std::nullopt;
            // A key that is not UTF-8 still holds its place; no record has such a member.
            v.keys_.push_back(std::move(key->text_));
            v.items_.push_back(std::move(*item));
        } while (Take(','));
        if (!Take('}')) return std::nullopt;
        MergeDuplicateKeys(v);
        return v;
    }

    std::optional<Value> Array(int depth) {
        ++at_;
        Value v;
        v.kind_ = Value::Kind::Array;
        if (Take(']')) return v;
        do {
            std::optional<Value> item = Parse(depth + 1);
            if (!item) return std::nullopt;
            v.items_.push_back(std::move(*item));
        } while (Take(','));
        if (!Take(']')) return std::nullopt;
        return v;
    }

    // Steps over a list or object too deep to build, checking only that its brackets and strings close.
    bool SkipNested() {
        // A stack of the closing brackets still expected, kept on the heap instead of in recursive
        // calls. After `[{` it holds ] and then }, so a ] coming next does not match the top and
        // fails. The skipped value ends when the stack empties.
        std::vector<char> open;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '"') {
                if (!String()) return false;
                continue;
            }
            ++at_;
            if (c == '[' || c == '{') {
                open.push_back(c == '[' ? ']' : '}');
            } else if (c == ']' || c == '}') {
                if (open.empty() || open.back() != c) return false;
                open.pop_back();
                if (open.empty()) return true;
            }
        }
        return false;
    }

    // Writes a code point as one to four bytes, the lead byte carrying the length and each later
    // byte six bits. U+20AC takes three: 0xE0 | 2, 0x80 | 2 and 0x80 | 0x2C give E2 82 AC. Escape
    // keeps lone surrogates from getting here.
    static void AppendUtf8(std::string& out, char32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    std::optional<char32_t> Hex4() {
        if (at_ + 4 > text_.size()) return std::nullopt;
        char32_t cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = text_[at_++];
            cp <<= 4;
            if (h >= '0' && h <= '9') cp |= static_cast<char32_t>(h - '0');
            else if (h >= 'a' && h <= 'f') cp |= static_cast<char32_t>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') cp |= static_cast<char32_t>(h - 'A' + 10);
            else return std::nullopt;
        }
        return cp;
    }

    // One escape after the backslash; false on a syntax error. A lone surrogate makes the string unreadable.
    bool Escape(std::string& out, bool& readable) {
        if (at_ >= text_.size()) return false;
        const char e = text_[at_++];
        static constexpr std::string_view kFrom = "\"\\/bfnrt", kTo = "\"\\/\b\f\n\r\t";
        if (const std::size_t k = kFrom.find(e); k != std::string_view::npos) {
            out += kTo[k];
            return true;
        }
        if (e != 'u') return false;
        std::optional<char32_t> cp = Hex4();
        if (!cp) return false;
        if (*cp >= 0xD800 && *cp <= 0xDBFF && text_.substr(at_, 2) == "\\u") {
            const std::size_t back = at_;
            at_ += 2;
            std::optional<char32_t> low = Hex4();
            if (!low) return false;
            if (*low >= 0xDC00 && *low <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((*cp - 0xD800) << 10) + (*low - 0xDC00));
                return true;
            }
            // The second escape was not a low surrogate, so it is rewound and String reads it as
            // an escape of its own.
            at_ = back;
        }
        if (*cp >= 0xD800 && *cp <= 0xDFFF) {
            readable = false;
            return true;
        }
        AppendUtf8(out, *cp);
        return true;
    }

    // Reading goes on after an unreadable character, since at_ must reach the closing quote for
    // the rest of the document to be parsed; only there is Unreadable returned. A raw character
    // below 0x20, a bad escape or a missing closing quote is a syntax error.
    std::optional<Value> String() {
        ++at_;  // the opening quote
        Value v;
        v.kind_ = Value::Kind::String;
        bool readable = true;
        while (at_ < text_.size()) {
            // Unsigned, because with a signed char the bytes from 0x80 up would be negative and be
            // taken for control characters.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c == '"') {
                ++at_;
                if (!readable) return Unreadable();
                return v;
            }
            if (c < 0x20) return std::nullopt;
            if (c == '\\') {
                ++at_;
                if (!Escape(v.text_, readable)) return std::nullopt;
            } else if (c < 0x80) {
                v.text_ += static_cast<char>(c);
                ++at_;
            } else {
                const utf8::Decoded d = utf8::DecodeAt(text_, at_);
                readable = readable && d.valid;
                v.text_.append(text_.substr(at_, d.length));
                at_ += d.length;
            }
        }
        return std::nullopt;
    }

    std::optional<Value> Number() {
        const std::size_t start = at_;
        auto digits = [this] {
            const std::size_t from = at_;
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ > from;
        };
        if (text_[at_] == '-') ++at_;
        // A leading zero stands alone: in 01 the number ends after 0, and the left-over 1 makes
        // the caller fail.
        if (at_ < text_.size() && text_[at_] == '0') {
            ++at_;
        } else if (!digits()) {
            return std::nullopt;
        }
        bool integer = true;
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            integer = false;
            if (!digits()) return std::nullopt;
        }
        bool negativeExponent = false;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            ++at_;
            integer = false;
            if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-')) negativeExponent = text_[at_++] == '-';
            if (!digits()) return std::nullopt;
        }
        const std::string_view written = text_.substr(start, at_ - start);
        Value v;
        v.kind_ = Value::Kind::Number;
        v.text_ = std::string(written);
        const char* first = written.data();
        const char* last = first + written.size();
        if (integer) {
            // Integers that fit 64 bits are kept in plain decimal ("-0" is 0).
            std::int64_t i = 0;
            // An integer past 64 bits sets an error in r and falls through to the double
            // conversion, with its text kept as written.
            if (const auto r = std::from_chars(first, last, i); r.ec == std::errc() && r.ptr == last) {
                v.number_ = static_cast<double>(i);
                char buf[24];
                v.text_.assign(buf, std::to_chars(buf, buf + sizeof buf, i).ptr);
                return v;
            }
        }
        // from_chars reports overflow and underflow alike as result_out_of_range and leaves
        // number_ untouched; the sign of the exponent tells 1e-400 from 1e400.
        const auto r = std::from_chars(first, last, v.number_);
        if (r.ec == std::errc::result_out_of_range && negativeExponent) {
            v.number_ = 0;  // too small for a double: as good as zero
        } else if (r.ec != std::errc()) {
            return Unreadable();  // beyond the double range
        }
        return v;
    }

    // A key given twice keeps its first position and takes the last value.
    static void MergeDuplicateKeys(Value& object) {
        auto& keys = object.keys_;
        auto& items = object.items_;
        if (keys.size() < 2) return;
        // Positions are sorted, not members, so equal keys become neighbours while the file order
        // is kept. For keys a, b, a with values 1, 2, 3 the order is 0, 2, 1; the run 0, 2 moves
        // value 3 into member 0 and drops member 2, leaving a = 3, b = 2.
        std::vector<std::size_t> order(keys.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        // The sort must be stable: within a run of equal keys the positions stay ascending, so
        // order[i] is the first appearance and order[j - 1] the last.
        std::stable_sort(order.begin(), order.end(),
                         [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
        std::vector<bool> drop(keys.size(), false);
        bool any = false;
        for (std::size_t i = 0; i < order.size();) {
            std::size_t j = i + 1;
            while (j < order.size() && keys[order[j]] == keys[order[i]]) ++j;
            if (j - i > 1) {
                any = true;
                items[order[i]] = std::move(items[order[j - 1]]);
                for (std::size_t k = i + 1; k < j; ++k) drop[order[k]] = true;
            }
            i = j;
        }
        if (!any) return;
        std::size_t out = 0;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (drop[i]) continue;
            if (out != i) {
                keys[out] = std::move(keys[i]);
                items[out] = std::move(items[i]);
            }
            ++out;
        }
        keys.resize(out);
        items.resize(out);
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

std::optional<Value> Value::Parse(std::string_view text) {
    try {
        return Parser(text).Document();
    } catch (...) {
        return std::nullopt;  // out of memory: unreadable
    }
}

const Value* Value::Find(std::string_view key) const {
    std::size_t hint = 0;
    return Find(key, hint);
}

const Value* Value::Find(std::string_view key, std::size_t& hint) const {
    const std::size_t n = keys_.size();
    // The bound matters, as hint equals n once the last member has been found.
    if (hint < n && keys_[hint] == key) return &items_[hint++];
    // Otherwise the search covers the object from its start, so keys may be asked for in any
    // order; a miss leaves hint where it was.
    for (std::size_t i = 0; i < n; ++i) {
        if (keys_[i] == key) {
            hint = i + 1;
            return &items_[i];
        }
    }
    return nullptr;
}

}  // namespace td::json
