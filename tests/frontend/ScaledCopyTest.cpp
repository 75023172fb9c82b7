// The scaled copy of a bouncing panel's picture: each pixel a bilinear sample of the picture (colours times opacity)
// blended as SDL blends, the same wherever the copy is clipped. Built only with the front end.
#ifdef TIANDAO_BINARY
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "frontend/PixelBlend.h"
#include "frontend/ScaledCopy.h"

namespace td {
namespace {

// A picture whose colours are times their opacity, as one drawn onto clear pixels: each channel at most its opacity;
// some pixels clear, some opaque.
std::vector<std::uint32_t> Premultiplied(int w, int h, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::uint32_t& p : pixels) {
        const std::uint32_t kind = random() % 4;
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() % 256;
        const auto channel = [&] { return a == 0 ? 0u : static_cast<std::uint32_t>(random() % (a + 1)); };
        p = (a << 24) | (channel() << 16) | (channel() << 8) | channel();
    }
    return pixels;
}

// Where output pixel i of `count` samples a row of `sourceCount`: its centre mapped back, clamped to the row.
struct Sample {
    int first, second;
    std::uint32_t weight;
};
Sample SampleAt(int i, int count, int sourceCount) {
    const double step = static_cast<double>(sourceCount) / count;
    const double at = std::clamp((i + 0.5) * step - 0.5, 0.0, static_cast<double>(sourceCount - 1));
    const int first = static_cast<int>(std::floor(at));
    const auto weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
    if (first + 1 >= sourceCount) return {first, first, 0};
    if (weight == 256) return {first + 1, first + 1, 0};
    return {first, first + 1, weight};
}

// The copy pixel by pixel: what ScaledCopy::Blend must give at (x, y) of the destination.
std::uint32_t Expected(const std::vector<std::uint32_t>& source, int w, int h, const ScaledCopy::Box& to, int x, int y,
                       std::uint32_t under) {
    const Sample sx = SampleAt(x - to.x, to.w, w), sy = SampleAt(y - to.y, to.h, h);
    const auto at = [&](int col, int row) { return source[static_cast<std::size_t>(row) * static_cast<std::size_t>(w) + static_cast<std::size_t>(col)]; };
    const std::uint32_t upper = ScaledCopy::Mix(at(sx.first, sy.first), at(sx.second, sy.first), sx.weight);
    const std::uint32_t lower = ScaledCopy::Mix(at(sx.first, sy.second), at(sx.second, sy.second), sx.weight);
    const std::uint32_t sample = ScaledCopy::Mix(upper, lower, sy.weight);
    PixelBlend::Blend(&under, &sample, 1);
    return under;
}

struct CopyCase {
    const char* what;
    int w, h;             // the picture
    ScaledCopy::Box to;   // where it lands
    ScaledCopy::Box clip;
};

TEST(ScaledCopy, EachPixelIsABilinearSampleBlendedAndNothingOutsideTheClipChanges) {
    constexpr int kW = 96, kH = 80;  // the destination
    const CopyCase cases[] = {
        {"a bounce's first frame", 80, 70, {4, 3, 76, 67}, {0, 0, kW, kH}},
        {"nearly at rest", 80, 70, {1, 1, 79, 69}, {0, 0, kW, kH}},
        {"at full size", 80, 70, {5, 6, 80, 70}, {0, 0, kW, kH}},
        {"halved", 80, 70, {10, 10, 40, 35}, {0, 0, kW, kH}},
        {"grown", 40, 30, {2, 3, 90, 70}, {0, 0, kW, kH}},
        {"cut by the clip on every side", 80, 70, {4, 3, 76, 67}, {13, 9, 41, 37}},
        {"hanging off the destination", 80, 70, {-20, -15, 76, 67}, {0, 0, kW, kH}},
        {"one column and one row", 1, 1, {30, 30, 9, 7}, {0, 0, kW, kH}},
        {"a picture one pixel wide", 1, 50, {30, 3, 5, 47}, {0, 0, kW, kH}},
        {"odd widths, every tail of four", 7, 5, {3, 3, 13, 11}, {0, 0, kW, kH}},
    };
    ScaledCopy copy;
    std::uint32_t seed = 1;
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::uint32_t> source = Premultiplied(c.w, c.h, seed++);
        std::vector<std::uint32_t> under = Premultiplied(kW, kH, seed++);
        for (std::uint32_t& p : under) p |= 0xff000000u;  // the layout picture is opaque
        std::vector<std::uint32_t> out = under;
        copy.Blend(source.data(), c.w, c.h, c.to, c.clip, out.data(), kW * 4);
        int wrong = 0;
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const std::size_t i = static_cast<std::size_t>(y) * kW + static_cast<std::size_t>(x);
                const bool inside = x >= std::max(c.to.x, c.clip.x) && x < std::min(c.to.x + c.to.w, c.clip.x + c.clip.w) &&
                                    y >= std::max(c.to.y, c.clip.y) && y < std::min(c.to.y + c.to.h, c.clip.y + c.clip.h);
                const std::uint32_t want = inside ? Expected(source, c.w, c.h, c.to, x, y, under[i]) : under[i];
                if (out[i] != want && ++wrong <= 3) ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << out[i] << " for " << want;
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST(ScaledCopy, AClippedCopyIsTheSameAsTheWholeWithinTheClip) {
    // The copy is drawn again only where something changed under it: each piece must match the whole.
    constexpr int kW = 120, kH = 100;
    const std::vector<std::uint32_t> source = Premultiplied(110, 90, 7);
    const std::vector<std::uint32_t> under = Premultiplied(kW, kH, 8);
    const ScaledCopy::Box to{5, 4, 105, 86};
    ScaledCopy copy;
    std::vector<std::uint32_t> whole = under;
    copy.Blend(source.data(), 110, 90, to, {0, 0, kW, kH}, whole.data(), kW * 4);
    EXPECT_NE(whole, under);
    std::vector<std::uint32_t> pieces = under;
    for (int y = 0; y < kH; y += 23)
        for (int x = 0; x < kW; x += 17) copy.Blend(source.data(), 110, 90, to, {x, y, 17, 23}, pieces.data(), kW * 4);
    EXPECT_EQ(pieces, whole);
}

TEST(ScaledCopy, RowsMixAsTheirPixelsDoAtEveryLengthAndWeight) {
    const std::vector<std::uint32_t> a = Premultiplied(37, 1, 3), b = Premultiplied(37, 1, 4);
    for (std::uint32_t weight : {0u, 1u, 77u, 128u, 255u}) {
        for (int count = 0; count <= 37; ++count) {
            std::vector<std::uint32_t> out(37, 0xdeadbeefu);
            ScaledCopy::MixRows(a.data(), b.data(), weight, out.data(), count);
            for (int i = 0; i < 37; ++i) {
                const std::uint32_t want = i < count ? ScaledCopy::Mix(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)], weight) : 0xdeadbeefu;
                ASSERT_EQ(out[static_cast<std::size_t>(i)], want) << "weight " << weight << ", " << count << " pixels, at " << i;
            }
        }
    }
    // Mixing keeps a colour within its opacity, so the blend never overflows a channel.
    EXPECT_EQ(ScaledCopy::Mix(0xff102030u, 0x00000000u, 128), 0x7f081018u);
}

TEST(ScaledCopy, PremultiplyingRoundsEveryChannelTimesItsOpacityToTheNearest) {
    // Every opacity with every channel value, the three channels apart, at every offset of a vector's step.
    std::vector<std::uint32_t> pixels;
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t c = 0; c < 256; ++c) pixels.push_back((a << 24) | (c << 16) | ((255 - c) << 8) | ((c * 7) & 255));
    for (std::size_t skip = 0; skip < 4; ++skip) {
        std::vector<std::uint32_t> out = pixels;
        ScaledCopy::Premultiply(out.data() + skip, out.size() - skip);
        for (std::size_t i = 0; i < out.size(); ++i) {
            const std::uint32_t p = pixels[i], a = p >> 24;
            const auto times = [&](int shift) { return static_cast<std::uint32_t>(std::lround(((p >> shift) & 255) * a / 255.0)); };
            const std::uint32_t want = i < skip ? p : (a << 24) | (times(16) << 16) | (times(8) << 8) | times(0);
            ASSERT_EQ(out[i], want) << std::hex << "pixel " << p << ", from " << skip;
        }
    }
}

}  // namespace
}  // namespace td
#endif
