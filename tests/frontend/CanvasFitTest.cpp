// The canvas of a web page: its view, CSS size and pixels for phones, tablets and odd windows.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frontend/CanvasFit.h"

namespace td {
namespace {

TEST(CanvasFitTest, FillsTheSpaceAtTheScreensOwnPixelsWithinTheCap) {
    struct Case {
        float w, h, ratio;
        Vec2 view;
        float cssW, cssH;
        int pixelW, pixelH;
    };
    const Case cases[] = {
        {360, 640, 2, {720, 1280}, 360, 640, 720, 1280},
        {390, 844, 3, {720, 1558}, 390, 843.9f, 998, 2160},   // capped: 1170 x 2532 asked
        {412, 915, 2.625f, {720, 1598}, 412, 914.4f, 973, 2160},
        {390, 844, 1, {720, 1558}, 390, 843.9f, 390, 844},
        {768, 1024, 2, {960, 1280}, 768, 1024, 1536, 2048},  // a tablet
        {844, 390, 3, {960, 1280}, 292.5f, 390, 878, 1170},  // sideways: the rest is border
        {400, 1200, 1, {720, 1680}, 400, 933.3f, 400, 933},  // taller than 9:21
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "@" + std::to_string(c.ratio));
        const CanvasFit fit = CanvasFit::For(c.w, c.h, c.ratio);
        EXPECT_FLOAT_EQ(fit.view.x, c.view.x);
        EXPECT_FLOAT_EQ(fit.view.y, c.view.y);
        EXPECT_NEAR(fit.cssWidth, c.cssW, 0.1);
        EXPECT_NEAR(fit.cssHeight, c.cssH, 0.1);
        EXPECT_EQ(fit.pixelWidth, c.pixelW);
        EXPECT_EQ(fit.pixelHeight, c.pixelH);
        EXPECT_LE(fit.cssWidth, c.w + 0.01f);
        EXPECT_LE(fit.cssHeight, c.h + 0.01f);
        EXPECT_LE(fit.pixelHeight, CanvasFit::kMaxPixelHeight);
    }
}

TEST(CanvasFitTest, NoSpaceOrANonsenseRatioStillGivesACanvas) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const CanvasFit& fit : {CanvasFit::For(0, 0, 2), CanvasFit::For(390, 844, 0), CanvasFit::For(nan, 844, nan)}) {
        EXPECT_GE(fit.pixelWidth, 1);
        EXPECT_GE(fit.pixelHeight, 1);
        EXPECT_TRUE(std::isfinite(fit.cssWidth) && std::isfinite(fit.cssHeight));
    }
}

}  // namespace
}  // namespace td
#endif
