#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"

namespace td {

// A run of characters drawn in one colour. A line break is a run whose `lineBreak` is set.
struct TextRun {
    std::string text;
    Color color;
    bool lineBreak = false;
};

// Splits text with <color=#RRGGBB> (or #RRGGBBAA) ... </color> tags and '\n' into runs.
// Tags nest; an unknown or malformed tag is kept as plain text.
std::vector<TextRun> ParseRichText(std::string_view text, Color base);
// The text as a reader sees it: colour tags removed, line breaks kept.
std::string StripRichText(std::string_view text);

}  // namespace td
