#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace td {

// Blends a picture, scaled by bilinear sampling, onto rows of 32-bit pixels (ARGB8888, or RGB888 with a padding
// byte on top), as PixelBlend blends. The picture's colours are multiplied by their opacity, as a picture drawn with
// blending onto clear pixels has them, so its samples mix without dark fringes. Each pixel comes out the same
// whether the copy is clipped or not. Rows are sampled once each from the source and mixed two at a time.
class ScaledCopy {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Blends `source` (`width` x `height`) stretched to `to` onto `dst` (rows `pitch` bytes apart), only where `to`
    // meets `clip`.
    void Blend(const std::uint32_t* source, int width, int height, const Box& to, const Box& clip, std::uint32_t* dst,
               int pitch);

    // One output column's (or row's) two source columns and the second's weight, in 256ths.
    struct Tap {
        int first = 0, second = 0;
        std::uint32_t weight = 0;
    };
    // The taps of `count` outputs spread over `sourceCount` sources, sampled at the outputs' centres.
    static void Taps(int sourceCount, int count, std::vector<Tap>& taps);
    // a and b mixed, each channel a * (256 - w) + b * w >> 8.
    static std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
        const std::uint32_t keep = 256 - w;
        const std::uint32_t rb = (((a & 0xff00ffu) * keep + (b & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        const std::uint32_t ag = ((((a >> 8) & 0xff00ffu) * keep + ((b >> 8) & 0xff00ffu) * w) >> 8) & 0xff00ffu;
        return rb | (ag << 8);
    }

    // Multiplies each pixel's colours by its opacity, each channel c * a / 255 rounded to the nearest.
    static void Premultiply(std::uint32_t* pixels, std::size_t count);
    static std::uint32_t Premultiplied(std::uint32_t p) {
        const std::uint32_t a = p >> 24;
        const auto channel = [&](int shift) {
            const std::uint32_t t = ((p >> shift) & 0xff) * a + 128;
            return (t + (t >> 8)) >> 8;
        };
        return (a << 24) | (channel(16) << 16) | (channel(8) << 8) | channel(0);
    }
    // Rows `a` and `b` mixed pixel by pixel, as Mix does.
    static void MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out, int count);

private:
    void PrepareColumns();
    // Source row `row` sampled at the output's columns [x0, x1) into `into`.
    void SampleRow(const std::uint32_t* source, int width, int row, int x0, int x1, std::vector<std::uint32_t>& into);

    std::vector<Tap> columns_, rows_;
    std::vector<int> starts_;              // the first of each column's two neighbours
    std::vector<std::uint16_t> lanes_;     // and their weights, eight lanes a column
    std::vector<std::uint32_t> upper_, lower_, mixed_;
    int upperRow_ = -1, lowerRow_ = -1;
};

}  // namespace td
