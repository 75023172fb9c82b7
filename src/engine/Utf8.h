#pragma once
#include <cstddef>
#include <string_view>

namespace td::utf8 {

constexpr char32_t kReplacement = 0xFFFD;

// One character read from UTF-8 text.
struct Decoded {
    char32_t codepoint = kReplacement;  // U+FFFD where the bytes are not well-formed UTF-8
    std::size_t length = 1;             // bytes taken: the whole character, or the one byte that starts none
    bool valid = false;                 // the bytes were a well-formed character
};

// The character that starts at text[at] (at < text.size()). Well-formed means RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF; anything else takes one byte and reads as U+FFFD, so a damaged text still
// shows (or saves) something and the next character is found again.
Decoded DecodeAt(std::string_view text, std::size_t at);

// Calls `visit(codepoint)` for each character of the text, in order.
template <class F>
void ForEach(std::string_view text, F&& visit) {
    for (std::size_t i = 0; i < text.size();) {
        const Decoded d = DecodeAt(text, i);
        visit(d.codepoint);
        i += d.length;
    }
}

// The longest start of the text, at most `limit` bytes, that ends between two characters.
std::string_view CutAt(std::string_view text, std::size_t limit);

// The text's first character (empty for an empty text).
std::string_view First(std::string_view text);

}  // namespace td::utf8
