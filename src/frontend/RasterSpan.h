#pragma once
// The rasteriser's work on one row of one triangle, one pixel at a time or several at a step: included by
// Rasteriser.cpp (one pixel, and SSE2) and RasteriserAvx2.cpp (built for AVX2). Everything here but Span has
// internal linkage, so neither file's build of it is used for the other's.
//
// Every way gives the very same pixels: the vector loops do each pixel's arithmetic in the same order, in single
// floats, with nothing fused or reordered (the files are built with -ffp-contract=off), and a gradient's weights are
// still stepped one addition a pixel, as the one-pixel loop steps them.
#include <algorithm>
#include <cstdint>

#if defined(__SSE2__)
#include <xmmintrin.h>
#endif

namespace td::paint {

// One row's run of one triangle: `count` pixels from `pixels`, coloured by its corners' colours (channels 0..255,
// alpha 0..1), mixed by the corners' weights `w` at the first pixel, which step by `dw` a pixel; one colour when
// `uniform` (corner 0's).
struct Span {
    std::uint32_t* pixels;
    int count;
    bool uniform;
    const float (*corners)[4];
    float w[3], dw[3];
};

namespace {

#if defined(__SSE2__)
// The corners' three weights in the first three lanes of a vector, stepped a pixel at a time: the same in every
// vector width.
struct WeightChain {
    using Chain = __m128;
    static Chain ChainOf(const float w[3]) { return _mm_setr_ps(w[0], w[1], w[2], 0); }
    static void Unchain(Chain c, float w[3]) {
        alignas(16) float lanes[4];
        _mm_store_ps(lanes, c);
        std::copy(lanes, lanes + 3, w);
    }
};
#endif

// A pixel less opaque than this is left as it is.
constexpr float kFaintest = 0.5f / 255;

// Colour (r, g, b) with opacity a (over kFaintest) laid "over" the pixel d, with straight alpha: what shows
// through keeps its share of the new opacity.
inline std::uint32_t Over(float r, float g, float b, float a, std::uint32_t d) {
    a = std::min(a, 1.0f);
    if (d >> 24 != 0) {
        const float keep = static_cast<float>(d >> 24) * (1.0f / 255) * (1 - a);
        const float total = a + keep, inv = 1 / total;
        r = (r * a + static_cast<float>((d >> 16) & 0xff) * keep) * inv;
        g = (g * a + static_cast<float>((d >> 8) & 0xff) * keep) * inv;
        b = (b * a + static_cast<float>(d & 0xff) * keep) * inv;
        a = total;
    }
    return (static_cast<std::uint32_t>(a * 255 + 0.5f) << 24) | (static_cast<std::uint32_t>(std::min(r, 255.0f) + 0.5f) << 16) |
           (static_cast<std::uint32_t>(std::min(g, 255.0f) + 0.5f) << 8) | static_cast<std::uint32_t>(std::min(b, 255.0f) + 0.5f);
}

// One pixel at a time: the way every other is checked against.
inline void FillSpanScalar(const Span& s) {
    const float(*c)[4] = s.corners;
    float w[3] = {s.w[0], s.w[1], s.w[2]};
    for (int x = 0; x < s.count; ++x) {
        float r, g, b, a;
        if (s.uniform) {
            r = c[0][0], g = c[0][1], b = c[0][2], a = c[0][3];
        } else {
            r = w[0] * c[0][0] + w[1] * c[1][0] + w[2] * c[2][0];
            g = w[0] * c[0][1] + w[1] * c[1][1] + w[2] * c[2][1];
            b = w[0] * c[0][2] + w[1] * c[1][2] + w[2] * c[2][2];
            a = w[0] * c[0][3] + w[1] * c[1][3] + w[2] * c[2][3];
            w[0] += s.dw[0];
            w[1] += s.dw[1];
            w[2] += s.dw[2];
        }
        if (a <= kFaintest) continue;
        s.pixels[x] = Over(r, g, b, a, s.pixels[x]);
    }
}

// `Ops` wraps one instruction set's vectors: F of floats, I of 32-bit integers, kLanes of each. Over() above, a
// vector of pixels at a time; lanes with no pixel under them (clear) take the colour as it is.
template <typename Ops>
inline typename Ops::I OverVectors(typename Ops::F r, typename Ops::F g, typename Ops::F b, typename Ops::F a, typename Ops::I d) {
    using F = typename Ops::F;
    using I = typename Ops::I;
    const F visible = Ops::Greater(a, Ops::Set(kFaintest));
    const F one = Ops::Set(1.0f), most = Ops::Set(255.0f), half = Ops::Set(0.5f);
    a = Ops::Min(one, a);  // operands in this order give std::min's result, NaN included
    const I under = Ops::Srl32(d, 24);
    const F shows = Ops::AsFloat(Ops::Not(Ops::Eq32(under, Ops::Set32(0))));
    if (Ops::Any(shows)) {  // (painting onto clear pixels, as a picture starts, needs none of this)
        const I bytes = Ops::Set32(0xff);
        const F keep = Ops::Mul(Ops::Mul(Ops::ToFloat(under), Ops::Set(1.0f / 255)), Ops::Sub(one, a));
        const F total = Ops::Add(a, keep), inv = Ops::Div(one, total);
        auto mix = [&](F c, int shift) {
            const F was = Ops::ToFloat(Ops::And(Ops::Srl32(d, shift), bytes));
            return Ops::Mul(Ops::Add(Ops::Mul(c, a), Ops::Mul(was, keep)), inv);
        };
        r = Ops::Select(shows, mix(r, 16), r);
        g = Ops::Select(shows, mix(g, 8), g);
        b = Ops::Select(shows, mix(b, 0), b);
        a = Ops::Select(shows, total, a);
    }
    auto byte = [&](F c) { return Ops::ToInt(Ops::Add(Ops::Min(most, c), half)); };
    const I out = Ops::Or(Ops::Or(Ops::Sll32(Ops::ToInt(Ops::Add(Ops::Mul(a, most), half)), 24), Ops::Sll32(byte(r), 16)),
                          Ops::Or(Ops::Sll32(byte(g), 8), byte(b)));
    return Ops::Select(Ops::AsInt(visible), out, d);
}

// FillSpanScalar's pixels, kLanes at a step. A flat opaque colour covers whatever was there, so its run is a plain
// fill; a gradient's weights are worked out one pixel after another, as the scalar loop steps them, then a step's
// colours together. The row's last pixels that fill no whole step are done in one masked step where Ops has masked
// loads and stores (Ops::kMasked), else one at a time.
template <typename Ops>
inline void FillSpanVectors(const Span& s) {
    using F = typename Ops::F;
    constexpr int kLanes = Ops::kLanes;
    const float(*c)[4] = s.corners;
    if (s.uniform && c[0][3] <= kFaintest) return;
    if (s.uniform && c[0][3] >= 1) {
        std::fill_n(s.pixels, s.count, Over(c[0][0], c[0][1], c[0][2], c[0][3], 0));
        return;
    }
    // The three weights step together, one vector addition a pixel (each lane's sum is the scalar loop's).
    typename Ops::Chain w = Ops::ChainOf(s.w), dw = Ops::ChainOf(s.dw);
    // The colours of the next kLanes pixels.
    auto colours = [&](F& r, F& g, F& b, F& a) {
        if (s.uniform) {
            r = Ops::Set(c[0][0]), g = Ops::Set(c[0][1]), b = Ops::Set(c[0][2]), a = Ops::Set(c[0][3]);
            return;
        }
        F w0, w1, w2;
        Ops::Step(w, dw, w0, w1, w2);
        auto channel = [&](int i) {
            return Ops::Add(Ops::Add(Ops::Mul(w0, Ops::Set(c[0][i])), Ops::Mul(w1, Ops::Set(c[1][i]))), Ops::Mul(w2, Ops::Set(c[2][i])));
        };
        r = channel(0), g = channel(1), b = channel(2), a = channel(3);
    };
    F r, g, b, a;
    int x = 0;
    for (; x + kLanes <= s.count; x += kLanes) {
        colours(r, g, b, a);
        Ops::Store(s.pixels + x, OverVectors<Ops>(r, g, b, a, Ops::Load(s.pixels + x)));
    }
    const int rest = s.count - x;
    if (rest == 0) return;
    if constexpr (Ops::kMasked) {
        colours(r, g, b, a);
        const auto lanes = Ops::FirstLanes(rest);
        Ops::StoreMasked(s.pixels + x, lanes, OverVectors<Ops>(r, g, b, a, Ops::LoadMasked(s.pixels + x, lanes)));
    } else {
        Span tail = s;
        tail.pixels += x;
        tail.count = rest;
        Ops::Unchain(w, tail.w);
        FillSpanScalar(tail);
    }
}

}  // namespace
}  // namespace td::paint
