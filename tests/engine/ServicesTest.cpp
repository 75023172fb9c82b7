// Rich text, dates, the random source and prefs.
#include <gtest/gtest.h>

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
