// The one UTF-8 reader behind glyph layout, JSON writing, log lines and emblem glyphs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Utf8.h"

namespace td {
namespace {

// Runs byte strings through the decoder and checks the code points, then checks that cutting a
// string and taking its first character respect character boundaries. Decode gathers what ForEach
// hands out, so a test can compare a whole string at once. Bad input is never dropped: it comes
// out as replacements.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    utf8::ForEach(text, [&](char32_t cp) { out.push_back(cp); });
    return out;
}

TEST(Utf8Test, WellFormedCharactersDecodeAndAnythingElseIsOneReplacementPerByte) {
    constexpr char32_t R = utf8::kReplacement;
    struct Case {
        const char* what;
        std::string text;
        std::vector<char32_t> codepoints;
    };
    // In the cut character, E5 opens three bytes but x does not continue it, so E5 and A4 give one
    // replacement each and x survives. Some literals are split in two because a hex escape would
    // otherwise take a following a or b as another digit.
    const Case cases[] = {
        {"ascii", "Ab1", {'A', 'b', '1'}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "天道", {0x5929, 0x9053}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"a literal replacement character", "\xEF\xBF\xBD", {R}},
        {"an overlong form", "\xC0\xAF", {R, R}},
        {"an overlong three-byte form", "\xE0\x80\xAF", {R, R, R}},
        {"a surrogate", "\xED\xA0\x80", {R, R, R}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {R, R, R, R}},
        {"a cut character, then ascii", "\xE5\xA4x", {R, R, 'x'}},
        {"a stray continuation byte", "a\x80" "b", {'a', R, 'b'}},
        {"a lead byte that leads nothing", "\xFF" "a", {R, 'a'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Decode(c.text), c.codepoints);
    }
    // Both decode to the same code point, so only the valid flag tells a real one from bad bytes.
    EXPECT_TRUE(utf8::DecodeAt("\xEF\xBF\xBD", 0).valid) << "a real U+FFFD is well-formed";
    EXPECT_FALSE(utf8::DecodeAt("\xC0\xAF", 0).valid);
}

TEST(Utf8Test, CutsFallBetweenCharactersAndTheFirstCharacterIsWhole) {
    const std::string text = "天道a";  // 3 + 3 + 1 bytes
    struct Case {
        std::size_t limit;
        std::string_view kept;
    };
    // With a limit of 5 the second character would end at byte 6, so the cut falls back to 3. A
    // limit past the end keeps the whole text.
    for (const Case c : {Case{0, ""}, Case{2, ""}, Case{3, "天"}, Case{5, "天"}, Case{6, "天道"}, Case{100, "天道a"}}) {
        SCOPED_TRACE(c.limit);
        EXPECT_EQ(utf8::CutAt(text, c.limit), c.kept);
    }
    EXPECT_EQ(utf8::First("人族"), "人");
    EXPECT_EQ(utf8::First("a"), "a");
    EXPECT_EQ(utf8::First(""), "");
    EXPECT_EQ(utf8::First("\xE4\xBA"), "\xE4") << "a cut character gives its one byte, not more than there is";
}

}  // namespace
}  // namespace td
