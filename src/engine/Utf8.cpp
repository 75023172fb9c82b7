/*
 * Decodes UTF-8 one character at a time and cuts text without splitting a character; DecodeAt
 * judges the bytes, and CutAt and First rest on the length it reports.
 */
#include "engine/Utf8.h"

#include <cstdint>

namespace td::utf8 {

Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80) return {lead, 1, true};
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only start overlong two-byte forms and 80 to BF only continue a character,
    // so none of them counts as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return {};
    }
    if (text.size() - at < length) return {};
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[at + k]);
        if ((next & 0xC0u) != 0x80u) return {};
        code = (code << 6) | (next & 0x3Fu);
    }
    if (length == 3 && (code < 0x800 || (code >= 0xD800 && code <= 0xDFFF))) return {};
    if (length == 4 && (code < 0x10000 || code > 0x10FFFF)) return {};
    return {static_cast<char32_t>(code), length, true};
}

std::string_view CutAt(std::string_view text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        // The length is at least 1 even for a damaged byte, so the loop moves on. A two-byte
        // character with limit 1 gives an empty cut.
        const std::size_t next = end + DecodeAt(text, end).length;
        if (next > limit) break;
        end = next;
    }
    return text.substr(0, end);
}

std::string_view First(std::string_view text) {
    if (text.empty()) return {};
    return text.substr(0, DecodeAt(text, 0).length);
}

}  // namespace td::utf8
