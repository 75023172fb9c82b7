// The software rasteriser that draws cached pictures: coverage, shared edges and blending, without SDL running.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Rasteriser.h"
#include "frontend/ShapePainters.h"

namespace td {
namespace {

// Runs paint::FillTriangles on plain vectors of ARGB pixels and checks what it leaves there. Two
// tests compare small pictures with values worked out by hand. The last draws the pictures of
// AwkwardCases over a Mottled start, first one pixel at a time and then with each wider way the
// processor has, and requires identical pixels. All random-looking input comes from fixed seeds.
// Every three vertices in a list make one triangle.
SDL_Vertex V(float x, float y, SDL_Color c) { return {{x, y}, c, {0, 0}}; }

TEST(RasteriserTest, TwoTrianglesSharingAnEdgeCoverASquareOnceWithoutSeams) {
    // Half-clear on purpose: a pixel blended twice would end with an alpha near 192 instead of
    // 128, whereas an opaque colour would hide the second blend.
    const SDL_Color half{200, 100, 50, 128};
    // A 6 x 4 square split along its diagonal, on a 10 x 10 picture that starts clear.
    const std::vector<SDL_Vertex> square = {V(2, 3, half), V(8, 3, half), V(8, 7, half),
                                            V(2, 3, half), V(8, 7, half), V(2, 7, half)};
    std::vector<std::uint32_t> pixels(100, 0);
    paint::FillTriangles(square, pixels, 10, 10);
    // Over a clear pixel the result is the colour itself, not multiplied by its alpha: red stays
    // 200.
    const std::uint32_t expected = (128u << 24) | (200u << 16) | (100u << 8) | 50u;
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            SCOPED_TRACE(testing::Message() << x << "," << y);
            // Pixel 2 has its centre at 2.5 and counts as inside; pixel 8 has it at 8.5 and does
            // not. That makes 6 x 4 = 24 painted pixels.
            const bool inside = x >= 2 && x < 8 && y >= 3 && y < 7;  // pixel centres inside the square
            EXPECT_EQ(pixels[static_cast<std::size_t>(y * 10 + x)], inside ? expected : 0u)
                << (inside ? "each pixel once: a pixel on the diagonal is not blended twice" : "nothing outside");
        }
    }
}

TEST(RasteriserTest, ColoursBlendOverWhatIsThereAndGradientsFollowTheCorners) {
    std::vector<std::uint32_t> pixels(16 * 16, 0xff000000u);  // opaque black
    // Both colours have the same red, so between the corners only the opacity changes.
    const SDL_Color red{255, 0, 0, 255}, clearRed{255, 0, 0, 0};
    paint::FillTriangles({V(0, 0, red), V(16, 0, clearRed), V(0, 16, red)}, pixels, 16, 16);
    auto red_at = [&](int x, int y) { return (pixels[static_cast<std::size_t>(y * 16 + x)] >> 16) & 0xff; };
    auto alpha_at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * 16 + x)] >> 24; };
    // The centre of pixel 0 lies at x = 0.5, where the opacity is 255 * (1 - 0.5 / 16), about 247.
    // At pixel 10 it has dropped to about 88.
    EXPECT_GT(red_at(0, 0), 240u) << "nearly opaque red at the opaque corner";
    EXPECT_GT(red_at(1, 0), red_at(10, 0)) << "fading towards the clear corner";
    EXPECT_EQ(alpha_at(10, 0), 255u) << "over an opaque picture, the result stays opaque";
    EXPECT_EQ(pixels[15 * 16 + 15], 0xff000000u) << "outside the triangle nothing changes";
    // Degenerate and off-picture triangles draw nothing and stay inside the buffer.
    std::vector<std::uint32_t> blank(16, 0);
    // The first triangle's corners all lie on y = x, a line that runs through the pixel centres
    // (1.5, 1.5) and (2.5, 2.5), so having no area must be enough to leave those pixels alone.
    paint::FillTriangles({V(1, 1, red), V(2, 2, red), V(3, 3, red), V(-50, -50, red), V(-40, -50, red), V(-50, -40, red)},
                         blank, 4, 4);
    EXPECT_EQ(blank, std::vector<std::uint32_t>(16, 0));
}

// What the painting starts on: clear, opaque and translucent pixels mixed, each colour different.
std::vector<std::uint32_t> Mottled(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // A fixed start makes the same mottle on every call, so a failure can be repeated.
    std::uint32_t n = 12345;
    for (std::uint32_t& p : pixels) {
        n = n * 1664525u + 1013904223u;
        const std::uint32_t alphas[] = {0, 0, 255, 255, 1, 90, 180, 254};
        // The top three bits pick one of the eight alphas and the 24 bits below them give the
        // colour. Clear and opaque are listed twice, so each comes up about a quarter of the time.
        p = (alphas[n >> 29] << 24) | ((n >> 5) & 0xffffffu);
    }
    return pixels;
}

struct Case {
    std::string name;
    int width, height;
    std::vector<SDL_Vertex> triangles;
};

// Triangles where a faster way of filling rows could go wrong; each is drawn on a mottled picture.
std::vector<Case> AwkwardCases() {
    const SDL_Color red{255, 0, 0, 255}, clear{0, 0, 255, 0}, half{40, 200, 90, 128}, faint{255, 255, 255, 1};
    const SDL_Color gold{232, 193, 90, 255}, veil{10, 20, 60, 200}, white{255, 255, 255, 255};
    std::vector<Case> cases = {
        {"a gradient from opaque to clear, wide rows", 64, 48, {V(0.3f, 0.2f, red), V(63.7f, 5.1f, clear), V(9.5f, 47.9f, half)}},
        {"translucent over translucent, flat and graded", 40, 40,
         {V(1, 1, half), V(39, 2, half), V(20, 39, half), V(3, 37, veil), V(38, 30, faint), V(5, 4, half)}},
        {"opaque flat over everything", 33, 21, {V(-2, -3, gold), V(35, 1, gold), V(4, 24, gold)}},
        {"edges on pixel centres", 24, 24,
         {V(2.5f, 2.5f, gold), V(20.5f, 2.5f, half), V(20.5f, 20.5f, veil), V(2.5f, 2.5f, gold), V(20.5f, 20.5f, veil),
          V(2.5f, 20.5f, red)}},
        {"clipped at every edge of the picture", 30, 20, {V(-25, -15, half), V(60, 10, white), V(5, 50, clear)}},
        {"thin slivers, steep and flat", 50, 60,
         {V(10, 0, gold), V(10.4f, 0, half), V(30, 60, veil), V(0, 30, red), V(50, 30.3f, half), V(50, 30.6f, clear)}},
        {"a faint gradient at the edge of showing at all", 36, 12, {V(0, 0, faint), V(36, 0, clear), V(0, 12, faint)}},
        {"colours that overshoot at a corner", 20, 20, {V(-40, -40, white), V(60, -2, white), V(-2, 60, white)}},
    };
    // Rows of every length from one pixel to more than two steps of eight, so every tail is drawn.
    Case widths{"rows of every length", 24, 24, {}};
    // Triangle k stays within pixel row k. At the height of the pixel centres it is half as wide
    // as its top edge: 0.6 for k = 0, which covers one pixel, and 12.1 for k = 23, which covers
    // twelve.
    for (int k = 0; k < 24; ++k) {
        const float y = static_cast<float>(k);
        widths.triangles.push_back(V(0, y, half));
        widths.triangles.push_back(V(static_cast<float>(k) + 1.2f, y, veil));
        widths.triangles.push_back(V(0, y + 1, gold));
    }
    cases.push_back(widths);
    // Many gradients of every slope and opacity, piled up: a colour worked out a little differently shows somewhere.
    Case pile{"a pile of random gradients", 320, 240, {}};
    std::uint32_t n = 777;
    auto next = [&n](std::uint32_t range) {
        // The lowest eight bits are dropped because in a generator of this kind they repeat after
        // short cycles.
        n = n * 1664525u + 1013904223u;
        return (n >> 8) % range;
    };
    // Counts vertices, so this makes 600 triangles.
    for (int k = 0; k < 3 * 600; ++k) {
        const SDL_Color colour{static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256)),
                               static_cast<std::uint8_t>(next(256)), static_cast<std::uint8_t>(next(256))};
        // In tenths of a pixel, x runs from -20 to 339.9 and y from -20 to 259.9, so some
        // triangles hang over each side of the 320 x 240 picture.
        pile.triangles.push_back(V(static_cast<float>(next(3600)) / 10 - 20, static_cast<float>(next(2800)) / 10 - 20, colour));
    }
    cases.push_back(pile);
    // And every picture the game paints, from the very triangles its shapes are made of.
    for (int shape = static_cast<int>(Shape::Rect); shape <= static_cast<int>(Shape::Outline); ++shape) {
        const Picture picture{static_cast<Shape>(shape), Color{0x24, 0x1a, 0x52, 230}, Color{0xe8, 0xc1, 0x5a, 255}, ""};
        Case c{"shape " + std::to_string(shape), 97, 75, {}};
        // The pen is given the case's own list to put triangles in, so the case is stored only
        // after BuildShape. The shape is centred on the 97 x 75 picture, and the 40 and 29 below
        // are half of the 80 and 58 here.
        paint::Pen pen(c.triangles, {{48.5f, 37.5f}, {80, 58}, {1.1f, 1.1f}, 7}, Shade{});
        paint::BuildShape(pen, picture, 40, 29);
        cases.push_back(c);
    }
    return cases;
}

TEST(RasteriserTest, EveryWayOfFillingRowsGivesTheSamePixelsAsOneAtATime) {
    int compared = 0;
    for (const Case& c : AwkwardCases()) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> one = Mottled(c.width, c.height);
        const std::vector<std::uint32_t> before = one;
        paint::FillTriangles(c.triangles, one, c.width, c.height, paint::RasterLanes::One);
        // If a case painted nothing, every way of filling would agree and the comparison would
        // prove nothing.
        ASSERT_NE(one, before) << "the case paints something";
        for (paint::RasterLanes lanes : {paint::RasterLanes::Four, paint::RasterLanes::Eight}) {
            if (!paint::HasRasterLanes(lanes)) continue;
            // Starts from the untouched mottle again, not from the previous result, since blending
            // depends on what is already there.
            std::vector<std::uint32_t> wide = before;
            paint::FillTriangles(c.triangles, wide, c.width, c.height, lanes);
            int differing = 0;
            for (std::size_t i = 0; i < one.size(); ++i) differing += one[i] != wide[i];
            EXPECT_EQ(differing, 0) << (lanes == paint::RasterLanes::Four ? "four" : "eight") << " at a step";
            ++compared;
        }
    }
    // Without this, a processor with neither wider way would report a pass although nothing had
    // been compared.
    if (compared == 0) GTEST_SKIP() << "this processor fills rows one pixel at a time only";
}

}  // namespace
}  // namespace td
