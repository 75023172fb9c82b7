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

TEST(LetterboxTest, TheViewTakesTheOutputsAspectWithinItsLimits) {
    struct Case {
        int w, h;
        Vec2 view;
    };
    const Case cases[] = {
        {450, 800, {720, 1280}},    // 9:16
        {360, 640, {720, 1280}},
        {390, 844, {720, 1558}},    // a tall phone
        {412, 915, {720, 1600}},
        {1080, 2520, {720, 1680}},  // 9:21
        {1080, 2800, {720, 1680}},  // taller still: the rest is border
        {768, 1024, {960, 1280}},   // a tablet, 3:4
        {800, 1280, {800, 1280}},
        {844, 390, {960, 1280}},    // sideways: border left and right
        {0, 0, {720, 1280}},        // a window not shown yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        const Vec2 view = Letterbox::ViewFor(c.w, c.h);
        EXPECT_FLOAT_EQ(view.x, c.view.x);
        EXPECT_FLOAT_EQ(view.y, c.view.y);
        // The view's corner is the corner of where it is shown.
        const Letterbox box(c.w, c.h, view);
        const Vec2 corner = box.ToLayout({box.Destination().x + box.Destination().w, box.Destination().y + box.Destination().h});
        EXPECT_NEAR(corner.x, view.x, 1e-3);
        EXPECT_NEAR(corner.y, view.y, 1e-3);
    }
    const Letterbox tall(390, 844, {720, 1558});
    EXPECT_FLOAT_EQ(tall.Destination().h, 844);
    EXPECT_FLOAT_EQ(tall.Destination().w, 390);
}

TEST(LetterboxTest, PointsOnTheBarsFallOutsideTheLayout) {
    const Letterbox box(800, 800);
    EXPECT_LT(box.ToLayout({10, 400}).x, 0);
    EXPECT_GT(box.ToLayout({790, 400}).x, kLayoutWidth);
}

}  // namespace
}  // namespace td
#endif
