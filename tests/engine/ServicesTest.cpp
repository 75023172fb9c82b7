// Rich text, dates, the random source and prefs.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "engine/DateTime.h"
#include "engine/FileStore.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/RichText.h"
#include "support/TempDir.h"

namespace td {
namespace {

TEST(RichTextTest, ColourRunsAndLineBreaks) {
    auto runs = ParseRichText("天<color=#00FF00>法源种</color>\n终", Color{});
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0].text, "天");
    EXPECT_EQ(runs[1].text, "法源种");
    EXPECT_EQ(runs[1].color, (Color{0, 255, 0, 255}));
    EXPECT_TRUE(runs[2].lineBreak);
    EXPECT_EQ(runs[3].color, (Color{}));
    EXPECT_EQ(StripRichText("<color=#ff7f00>Json配置文件内容：</color>x"), "Json配置文件内容：x");
    EXPECT_EQ(StripRichText("<color=bad>a</color>"), "<color=bad>a</color>");
}

TEST(DateTimeTest, TextAndSecondsRoundTrip) {
    auto t = DateTime::Parse("2026-12-31 23:59:59");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->ToString(), "2026-12-31 23:59:59");
    EXPECT_EQ(DateTime::FromSeconds(t->ToSeconds() + 1).ToString(), "2027-01-01 00:00:00");
    EXPECT_EQ(DateTime::Parse("2024-02-29 00:00:00")->ToSeconds() - DateTime::Parse("2024-02-28 00:00:00")->ToSeconds(),
              86400);
    for (const char* bad : {"", "2026-13-01 00:00:00", "2026-02-30 10:00:00", "2026-12-23", "yesterday",
                            "2026-12-23 10:00:00x", "2026-12-23 24:00:00"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(RandomTest, RangesAreClosedAndForcedDrawsComeFirst) {
    Random r(42);
    bool low = false, high = false;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(2, 9);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 9);
        low |= v == 2;
        high |= v == 9;
    }
    EXPECT_TRUE(low && high);
    r.ForceInts({7, 3});
    EXPECT_EQ(r.Range(0, 100), 7);
    EXPECT_EQ(r.Range(0, 100), 3);
    for (int i = 0; i < 200; ++i) EXPECT_LE(r.InsideUnitCircle().Length(), 1.0001f);
}

// The draws are our own over the standard's 64-bit Mersenne Twister, so a seed gives the same game with every
// standard library. These are the draws of seed 42; a change here changes every player's world.
TEST(RandomTest, ASeedDrawsTheSameEverywhere) {
    std::mt19937_64 engine;
    engine.discard(9999);
    ASSERT_EQ(engine(), 9981545732273789042ull) << "the engine itself is the standard's";

    Random r(42);
    std::vector<int> ints;
    for (int i = 0; i < 6; ++i) ints.push_back(r.Range(1, 100));
    EXPECT_EQ(ints, (std::vector<int>{7, 25, 51, 63, 82, 29}));
    std::vector<int> wide;
    for (int i = 0; i < 3; ++i) wide.push_back(r.Range(-2000000000, 2000000000));
    EXPECT_EQ(wide, (std::vector<int>{-411124301, 382925155, -100338815}));
    EXPECT_FLOAT_EQ(r.Value(), 0.390270829f);
    EXPECT_FLOAT_EQ(r.Value(), 0.0123827457f);
    EXPECT_FLOAT_EQ(r.Value(), 0.523705542f);
    std::vector<int> deck{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    r.Shuffle(deck);
    EXPECT_EQ(deck, (std::vector<int>{4, 6, 9, 8, 7, 0, 3, 5, 1, 2}));
}

TEST(RandomTest, DrawsKeepTheirRanges) {
    Random r(5);
    for (int i = 0; i < 5000; ++i) {
        const float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
    }
    // The widest range, and a range of one value.
    bool negative = false, positive = false;
    for (int i = 0; i < 200; ++i) {
        const int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(r.Range(4, 4), 4);
    for (int i = 0; i < 50; ++i) {
        const int v = r.Range(9, 2);  // reversed ends: the same range
        ASSERT_TRUE(v >= 2 && v <= 9) << v;
    }
    // A shuffle moves items and loses none.
    std::vector<int> deck(52);
    for (int i = 0; i < 52; ++i) deck[static_cast<std::size_t>(i)] = i;
    std::vector<int> shuffled = deck;
    r.Shuffle(shuffled);
    EXPECT_NE(shuffled, deck);
    std::sort(shuffled.begin(), shuffled.end());
    EXPECT_EQ(shuffled, deck);
}

TEST(RandomTest, ABoundedDrawHasNoBias) {
    // With a bound of 3 * 2^62, taking outputs modulo the bound would make the lowest third twice as likely as
    // the rest; drawing again above the last whole multiple keeps the thirds even.
    Random r(11);
    const std::uint64_t bound = 3ull << 62;
    int thirds[3] = {0, 0, 0};
    for (int i = 0; i < 30000; ++i) ++thirds[r.Below(bound) / (1ull << 62)];
    for (int count : thirds) EXPECT_NEAR(count, 10000, 500);
}

TEST(PrefsTest, IntegerKeysSurviveReopening) {
    test::TempDir dir;
    {
        FileStore files(dir.Path(), dir.Path());
        Prefs prefs(files);
        EXPECT_FALSE(prefs.HasKey("nowDay"));
        EXPECT_EQ(prefs.GetInt("nowDay", 0), 0);
        prefs.SetInt("nowDay", 23);
    }
    FileStore files(dir.Path(), dir.Path());
    Prefs prefs(files);
    EXPECT_EQ(prefs.GetInt("nowDay"), 23);
}

}  // namespace
}  // namespace td
