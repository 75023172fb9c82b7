/*
 * Turns tagged text into coloured runs in one pass, with a stack of colours whose top applies to
 * the text being gathered. Stripping reuses the same parse, so both agree on what counts as a tag.
 */
#include "engine/RichText.h"

#include <charconv>

namespace td {
namespace {

bool ParseHexColor(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value = 0;
    auto [end, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), value, 16);
    // The whole string must be hex digits; a partial parse is refused.
    if (ec != std::errc{} || end != hex.data() + hex.size()) return false;
    if (hex.size() == 6) {
        out = Color::Rgb(value);
    } else {
        // The last two digits are the alpha: FF000080 gives colour FF0000 and alpha 128.
        out = Color::Rgb(value >> 8, static_cast<std::uint8_t>(value & 0xff));
    }
    return true;
}

// Recognises a tag at the start of `rest`; returns its length, 0 if it is not one of ours.
std::size_t MatchOpenTag(std::string_view rest, Color& color) {
    constexpr std::string_view open = "<color=";
    if (rest.substr(0, open.size()) != open) return 0;
    std::size_t close = rest.find('>');
    if (close == std::string_view::npos) return 0;
    std::string_view value = rest.substr(open.size(), close - open.size());
    if (value.empty() || value[0] != '#' || !ParseHexColor(value.substr(1), color)) return 0;
    return close + 1;
}

constexpr std::string_view kCloseTag = "</color>";

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<TextRun> runs;
    // The base colour stays at the bottom and is never popped, so a closing tag with nothing open
    // falls through to plain text.
    std::vector<Color> stack{base};
    std::string current;
    auto flush = [&] {
        // Must run before the stack changes, so the gathered text gets the colour it was read
        // under. Empty text makes no run.
        if (!current.empty()) runs.push_back({std::move(current), stack.back(), false});
        current.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        std::string_view rest = text.substr(i);
        Color tagColor;
        if (std::size_t n = MatchOpenTag(rest, tagColor)) {
            flush();
            stack.push_back(tagColor);
            i += n;
        } else if (rest.substr(0, kCloseTag.size()) == kCloseTag && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += kCloseTag.size();
        } else if (text[i] == '\n') {
            flush();
            // The colour stack is untouched, so an open colour carries on to the next line.
            runs.push_back({{}, stack.back(), true});
            ++i;
        } else {
            current.push_back(text[i]);
            ++i;
        }
    }
    // Text after the last tag or break is still waiting here.
    flush();
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base colour is arbitrary, as only the text is kept.
    for (const TextRun& run : ParseRichText(text, Color{}))
        out += run.lineBreak ? std::string("\n") : run.text;
    return out;
}

}  // namespace td
