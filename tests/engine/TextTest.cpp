// A label's text: setting the text it already has changes nothing, whatever form the text comes in.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "engine/Text.h"

namespace td::test {
namespace {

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

}  // namespace
}  // namespace td::test
