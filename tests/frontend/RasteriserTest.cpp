// The software rasteriser that draws cached pictures: coverage, shared edges and blending, without SDL running.
#include <gtest/gtest.h>

#include <vector>

#include "frontend/Rasteriser.h"

namespace td {
namespace {

SDL_Vertex V(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

TEST(RasteriserTest, TwoTrianglesSharingAnEdgeCoverASquareOnceWithoutSeams) {
    const SDL_Color half{200, 100, 50, 128};
    // A 6 x 4 square split along its diagonal, on a 10 x 10 picture that starts clear.
    const std::vector<SDL_Vertex> square = {V(2, 3, half), V(8, 3, half), V(8, 7, half),
                                            V(2, 3, half), V(8, 7, half), V(2, 7, half)};
    std::vector<std::uint32_t> pixels(100, 0);
    paint::FillTriangles(square, pixels, 10, 10);
    const std::uint32_t expected = (128u << 24) | (200u << 16) | (100u << 8) | 50u;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;  // pixel centres inside the square
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 10 + x)], inside ? expected : 0u)
                << (inside ? "each pixel once: a pixel on the diagonal is not blended twice" : "nothing outside");
        }
    }
}

TEST(RasteriserTest, ColoursBlendOverWhatIsThereAndGradientsFollowTheCorners) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xff000000u);  // opaque black
    const SDL_Color red{255, 0, 0, 255}, clearRed{255, 0, 0, 0};
    paint::FillTriangles({V(0, 0, red), V(16, 0, clearRed), V(0, 16, red)}, pixels, 16, 16);
    auto red_at = [&](int x, int y) { return (pixels[static_cast<std::size_t>(y * 16 + x)] >> 16) & 0xff; };
    auto alpha_at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 16 + x)] >> 24; };
    EXPECT_GT(red_at(0, 0), 240u) << "nearly opaque red at the opaque corner";
    EXPECT_GT(red_at(1, 0), red_at(10, 0)) << "fading towards the clear corner";
    EXPECT_EQ(alpha_at(10, 0), 255u) << "over an opaque picture, the result stays opaque";
    EXPECT_EQ(pixels[15 * 16 + 15], 0xff000000u) << "outside the triangle nothing changes";
    // Degenerate and off-picture triangles draw nothing and stay inside the buffer.
    std::vector<std::uint32_t> blank(16, 0);
    paint::FillTriangles({V(1, 1, red), V(2, 2, red), V(3, 3, red), V(-50, -50, red), V(-40, -50, red), V(-50, -40, red)},
                         blank, 4, 4);
    EXPECT_EQ(blank, std::vector<std::uint32_t>(16, 0));
}

}  // namespace
}  // namespace td
