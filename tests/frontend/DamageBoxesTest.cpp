// The arithmetic of redrawn and copied areas, without any drawing.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/DamageBoxes.h"

namespace td {
namespace {

bool AnyOverlap(const std::vector<PixelBox>& boxes) {
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].Overlaps(boxes[j])) return true;
    return false;
}

TEST(DamageBoxesTest, RectanglesBecomeTheWholePixelsTheyTouch) {
    EXPECT_EQ(damage::Around({10.5f, 20.25f, 5, 4}, 0), (PixelBox{10, 20, 16, 25}));
    EXPECT_EQ(damage::Around({10, 20, 5, 4}, 2), (PixelBox{8, 18, 17, 26}));
    EXPECT_EQ(damage::Within({-5, -5, 800, 100}, damage::kWholeLayout), (PixelBox{0, 0, 720, 100}));
    EXPECT_TRUE(damage::Within({800, 0, 900, 10}, damage::kWholeLayout).Empty());
}

TEST(DamageBoxesTest, OverlappingBoxesJoinUntilNoneOverlap) {
    struct Case {
        const char* what;
        std::vector<PixelBox> boxes;
        std::vector<PixelBox> joined;
    };
    const Case cases[] = {
        {"apart", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {{0, 0, 10, 10}, {20, 0, 30, 10}}},
        {"touching edges do not overlap", {{0, 0, 10, 10}, {10, 0, 20, 10}}, {{0, 0, 10, 10}, {10, 0, 20, 10}}},
        {"two overlap", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {{0, 0, 15, 15}}},
        // The join of the last two reaches the first, already passed.
        {"a chain", {{0, 0, 10, 10}, {30, 0, 40, 10}, {12, 0, 32, 8}, {8, 9, 14, 12}}, {{0, 0, 40, 12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<PixelBox> boxes = c.boxes;
        EXPECT_EQ(damage::JoinOverlapping(boxes), c.boxes.size() != c.joined.size());
        EXPECT_EQ(boxes, c.joined);
    }
}

TEST(DamageBoxesTest, SettledDamageHoldsWholePicturesItCutsAndNoPixelTwice) {
    const std::vector<PixelBox> whole = {{100, 100, 200, 200}, {190, 150, 300, 170}, {500, 500, 520, 520}};
    std::vector<PixelBox> damage = {{150, 90, 160, 110}, {600, 600, 610, 610}, {605, 605, 620, 620}};
    damage::Settle(damage, whole, 0.6);
    // The first box cut the first picture, which overlaps the second: it grows to hold both.
    EXPECT_EQ(damage, (std::vector<PixelBox>{{100, 90, 300, 200}, {600, 600, 620, 620}}));
    EXPECT_FALSE(AnyOverlap(damage));

    std::vector<PixelBox> edge = {{-10, 1270, 30, 1300}};
    damage::Settle(edge, {}, 0.6);
    EXPECT_EQ(edge, (std::vector<PixelBox>{{0, 1270, 30, 1280}})) << "kept inside the layout";

    std::vector<PixelBox> most = {{0, 0, 720, 700}, {0, 800, 720, 1280}};
    damage::Settle(most, {}, 0.6);
    EXPECT_EQ(most, (std::vector<PixelBox>{damage::kWholeLayout})) << "most of the layout is drawn whole";
}

TEST(DamageBoxesTest, AreasCopiedToTheOutputLandWhereAWholeCopyPutsThem) {
    // 720 x 1280 shown at 450 x 800: layout and output pixels line up every 8 layout pixels each way.
    const std::vector<PixelBox> drawn = {{13, 20, 30, 21}, {25, 18, 40, 30}, {700, 1270, 720, 1280}};
    std::vector<PixelBox> areas;
    damage::AlignToOutput(drawn, 450, 800, areas);
    EXPECT_FALSE(AnyOverlap(areas));
    for (const PixelBox& a : areas) {
        EXPECT_EQ(a.x0 % 8, 0);
        EXPECT_EQ(a.y0 % 8, 0);
        EXPECT_TRUE(a.x1 % 8 == 0 || a.x1 == 720);
        EXPECT_TRUE(a.y1 % 8 == 0 || a.y1 == 1280);
        const PixelBox o = damage::OutputOf(a, 0, 0, 450, 800);
        // Exactly 5 output pixels for every 8 layout pixels: the scaled copy of the area is the whole copy's.
        EXPECT_EQ((o.x1 - o.x0) * 8, (a.x1 - a.x0) * 5);
        EXPECT_EQ((o.y1 - o.y0) * 8, (a.y1 - a.y0) * 5);
    }
    for (const PixelBox& d : drawn) {
        bool held = false;
        for (const PixelBox& a : areas) held = held || a.Holds(d);
        EXPECT_TRUE(held) << "every drawn pixel is copied";
    }
    EXPECT_EQ(areas.size(), 2u) << "the two overlapping areas are copied as one";
    EXPECT_EQ(damage::OutputOf({0, 0, 720, 1280}, 15, 0, 450, 800), (PixelBox{15, 0, 465, 800})) << "letterboxed";
}

}  // namespace
}  // namespace td
