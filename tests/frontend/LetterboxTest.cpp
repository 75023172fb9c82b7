// Where the layout sits in windows of any shape, and mapping window points back into it.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <gtest/gtest.h>

#include "frontend/Letterbox.h"

namespace td {
namespace {

TEST(LetterboxTest, FitsTheLayoutCentredAndMapsPointsBack) {
    struct Case {
        int w, h;
        Rect destination;
    };
    const Case cases[] = {
        {450, 800, {0, 0, 450, 800}},       // the default window: exactly the layout's shape
        {720, 1280, {0, 0, 720, 1280}},     // full size
        {800, 800, {175, 0, 450, 800}},     // too wide: bars left and right
        {720, 1500, {0, 110, 720, 1280}},   // too tall: bars above and below
        {1440, 2560, {0, 0, 1440, 2560}},   // a high-density screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Letterbox box(c.w, c.h);
        const Rect d = box.Destination();
        EXPECT_FLOAT_EQ(d.x, c.destination.x);
        EXPECT_FLOAT_EQ(d.y, c.destination.y);
        EXPECT_FLOAT_EQ(d.w, c.destination.w);
        EXPECT_FLOAT_EQ(d.h, c.destination.h);
        const Vec2 topLeft = box.ToLayout({d.x, d.y});
        const Vec2 bottomRight = box.ToLayout({d.x + d.w, d.y + d.h});
        const Vec2 middle = box.ToLayout({d.x + d.w / 2, d.y + d.h / 2});
        EXPECT_NEAR(topLeft.x, 0, 1e-3);
        EXPECT_NEAR(topLeft.y, 0, 1e-3);
        EXPECT_NEAR(bottomRight.x, kLayoutWidth, 1e-3);
        EXPECT_NEAR(bottomRight.y, kLayoutHeight, 1e-3);
        EXPECT_NEAR(middle.x, kLayoutWidth / 2, 1e-3);
        EXPECT_NEAR(middle.y, kLayoutHeight / 2, 1e-3);
    }
}

TEST(LetterboxTest, PointsOnTheBarsFallOutsideTheLayout) {
    const Letterbox box(800, 800);
    EXPECT_LT(box.ToLayout({10, 400}).x, 0);
    EXPECT_GT(box.ToLayout({790, 400}).x, kLayoutWidth);
}

}  // namespace
}  // namespace td
#endif
