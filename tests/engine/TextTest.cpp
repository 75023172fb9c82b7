// A label's text: setting the text it already has changes nothing, whatever form the text comes in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Text.h"

namespace td::test {
namespace {

// Uses the label's version number as the sign that a layout was asked for: it must stand still
// when the same text is set and rise when the text differs. The same rule is checked for whole
// strings in several forms and for texts given in pieces.
TEST(TextTest, OnlyANewTextAsksForANewLayout) {
    Text label("灵气", 28);
    const std::uint64_t start = label.Version();
    const std::string same = "灵气";
    label.SetText(same);
    label.SetText(std::string_view("灵气"));
    label.SetText("灵气");
    label.SetText(std::string("灵气"));
    EXPECT_EQ(label.Version(), start);

    label.SetText(std::string_view("本源"));
    EXPECT_EQ(label.GetText(), "本源");
    EXPECT_GT(label.Version(), start);
    const std::uint64_t second = label.Version();
    label.SetText(std::string("世界意志"));
    EXPECT_EQ(label.GetText(), "世界意志");
    EXPECT_GT(label.Version(), second);
    label.SetText("");
    EXPECT_EQ(label.GetText(), "");
}

TEST(TextTest, AJoinedTextIsComparedPieceByPiece) {
    Text label("3级[灵力产出+30%]", 28);
    const std::uint64_t start = label.Version();
    label.SetJoinedText({"3", "级[灵力产出+", "30", "%]"});
    label.SetJoinedText({"3级[灵力产出+30%]"});
    EXPECT_EQ(label.Version(), start) << "the same text in other pieces";

    // The cases run on one label, so each is compared with the text the case before left. In the
    // first, all the pieces match the current text and only its last character is missing, so
    // comparing pieces without the total length would miss the change.
    const struct {
        std::initializer_list<std::string_view> pieces;
        const char* text;
    } cases[] = {
        {{"3", "级[灵力产出+", "30", "%"}, "3级[灵力产出+30%"},       // a piece short
        {{"3", "级[灵力产出+", "30", "%]", "!"}, "3级[灵力产出+30%]!"},  // one more
        {{"4", "级"}, "4级"},
        {{}, ""},
    };
    for (const auto& c : cases) {
        const std::uint64_t before = label.Version();
        label.SetJoinedText(c.pieces);
        EXPECT_EQ(label.GetText(), c.text);
        EXPECT_GT(label.Version(), before) << c.text;
    }
    // A piece may be the label's own text.
    label.SetText("灵气");
    // Copied before the call, since the label's text is both the source of the pieces and what
    // gets replaced.
    const std::string own = label.GetText();
    label.SetJoinedText({label.GetText(), " ", label.GetText()});
    EXPECT_EQ(label.GetText(), own + " " + own);
}

}  // namespace
}  // namespace td::test
