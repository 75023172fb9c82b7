/*
 * Stretches a picture in two passes and blends the result onto the destination. Blend works out
 * taps for the output's columns and rows, samples the needed source rows across into upper_ and
 * lower_, mixes those two down the picture, and hands each finished row to PixelBlend. The SSE2
 * paths compute the same values as the scalar loops that finish off the leftover pixels. The
 * working buffers are members reused from call to call, so one object can serve only one Blend at
 * a time.
 */
#include "frontend/ScaledCopy.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

#include "frontend/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace td {

void ScaledCopy::Taps(int sourceCount, int count, std::vector<Tap>& taps) {
    taps.resize(static_cast<std::size_t>(std::max(count, 0)));
    const double step = static_cast<double>(sourceCount) / static_cast<double>(count);
    for (int i = 0; i < count; ++i) {
        // Maps the output's centre into source pixels, where whole numbers are source centres. Two
        // sources over four outputs give -0.25, 0.25, 0.75 and 1.25, hence the taps {0,0,0},
        // {0,1,64}, {0,1,192} and {1,1,0}: both ends repeat the edge pixel.
        const double at = (i + 0.5) * step - 0.5;
        Tap& t = taps[static_cast<std::size_t>(i)];
        if (at <= 0) {
            t = {0, 0, 0};
            continue;
        }
        const int first = std::min(static_cast<int>(at), sourceCount - 1);
        auto weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
        const int second = std::min(first + 1, sourceCount - 1);
        // Rounding can reach 256, as for a fraction of 0.999. That is wholly the second source, so
        // it becomes a tap of weight 0, and weights stay within 0 to 255.
        if (weight >= 256)
            t = {second, second, 0};
        else
            t = {first, second, second == first ? 0u : weight};
    }
}

#if defined(__SSE2__)
namespace {

// Each channel of four pixels of `a` and `b` mixed as Mix does, in 16-bit lanes.
inline __m128i MixFour(__m128i a, __m128i b, __m128i keep, __m128i weight) {
    const __m128i zero = _mm_setzero_si128();
    const auto half = [&](__m128i x, __m128i y) {
        // The weights add up to 256, so the sum is at most 255 * 256 = 65280 and fits an unsigned
        // 16-bit lane; the shift must be the logical one, as the top bit may be set.
        return _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(x, keep), _mm_mullo_epi16(y, weight)), 8);
    };
    const __m128i low = half(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero));
    const __m128i high = half(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero));
    return _mm_packus_epi16(low, high);
}

}  // namespace
#endif

void ScaledCopy::Premultiply(std::uint32_t* pixels, std::size_t count) {
    std::size_t i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i alphas = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);  // the top byte of each pixel, in 16-bit lanes
    const auto two = [&](__m128i x) {
        // Spreads each pixel's opacity, its fourth lane, over all four of its lanes.
        const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(x, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
        const __m128i t = _mm_add_epi16(_mm_mullo_epi16(x, a), half);
        // Divides by 255 with rounding, without leaving 16 bits: 255 * 255 + 128 = 65153, plus 254
        // is 65407, and shifted down gives 255 again.
        const __m128i c = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        // The opacity lane was multiplied by itself as well, so its old value is put back.
        return _mm_or_si128(_mm_andnot_si128(alphas, c), _mm_and_si128(alphas, x));
    };
    for (; i + 4 <= count; i += 4) {
        auto* at = reinterpret_cast<__m128i*>(pixels + i);
        const __m128i x = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_packus_epi16(two(_mm_unpacklo_epi8(x, zero)), two(_mm_unpackhi_epi8(x, zero))));
    }
#endif
    for (; i < count; ++i) pixels[i] = Premultiplied(pixels[i]);
}

void ScaledCopy::MixRows(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight, std::uint32_t* out, int count) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i keep = _mm_set1_epi16(static_cast<short>(256 - weight)), w = _mm_set1_epi16(static_cast<short>(weight));
    for (; i + 4 <= count; i += 4) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), MixFour(x, y, keep, w));
    }
#endif
    for (; i < count; ++i) out[i] = Mix(a[i], b[i], weight);
}

void ScaledCopy::PrepareColumns() {
    // Each column as a pair of neighbours (a last column as its left neighbour and itself, wholly the second) and
    // their weights in 16-bit lanes, four of the first's and four of the second's.
    starts_.resize(columns_.size());
    lanes_.resize(columns_.size() * 8);
    for (std::size_t x = 0; x < columns_.size(); ++x) {
        const Tap& t = columns_[x];
        // SampleRow loads two neighbouring pixels at once, so starting at the last column would
        // read past the row. With four columns, the tap {3,3,0} becomes start 2 with weights 0 and
        // 256. Column 0 needs no shift, since its right neighbour has weight 0.
        const bool last = t.second == t.first && t.first > 0;
        starts_[x] = last ? t.first - 1 : t.first;
        const std::uint32_t w = last ? 256 : t.weight;
        for (int k = 0; k < 4; ++k) {
            lanes_[x * 8 + static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(256 - w);
            lanes_[x * 8 + 4 + static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(w);
        }
    }
}

void ScaledCopy::SampleRow(const std::uint32_t* source, int width, int row, int x0, int x1, std::vector<std::uint32_t>& into) {
    into.resize(static_cast<std::size_t>(x1 - x0));
    const std::uint32_t* line = source + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
    std::uint32_t* out = into.data();
    int x = x0;
#if defined(__SSE2__)
    // A source one pixel wide has no second neighbour to load, so it is left to the scalar loop.
    if (width >= 2) {
        // Two outputs a step: each one's two neighbours in one load, their four channels in 16-bit lanes, weighted and
        // summed.
        const auto sample = [&](int at) {
            const __m128i two = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(line + starts_[static_cast<std::size_t>(at)])), _mm_setzero_si128());
            const __m128i weights = _mm_loadu_si128(reinterpret_cast<const __m128i*>(lanes_.data() + static_cast<std::size_t>(at) * 8));
            const __m128i weighted = _mm_mullo_epi16(two, weights);
            // Moves the second neighbour's four products down onto the first's and adds them; only
            // the low half of the result is meaningful, and the caller takes just that.
            return _mm_srli_epi16(_mm_add_epi16(weighted, _mm_srli_si128(weighted, 8)), 8);
        };
        for (; x + 2 <= x1; x += 2) {
            const __m128i both = _mm_unpacklo_epi64(sample(x), sample(x + 1));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + (x - x0)), _mm_packus_epi16(both, both));
        }
    }
#endif
    for (; x < x1; ++x) {
        const Tap& t = columns_[static_cast<std::size_t>(x)];
        out[x - x0] = Mix(line[t.first], line[t.second], t.weight);
    }
}

void ScaledCopy::Blend(const std::uint32_t* source, int width, int height, const Box& to, const Box& clip, std::uint32_t* dst,
                       int pitch) {
    // Past the check below, to.w and to.h are above zero, so Taps does not divide by zero.
    const int x0 = std::max(to.x, clip.x), x1 = std::min(to.x + to.w, clip.x + clip.w);
    const int y0 = std::max(to.y, clip.y), y1 = std::min(to.y + to.h, clip.y + clip.h);
    if (x0 >= x1 || y0 >= y1 || width <= 0 || height <= 0) return;
    // Taps cover the whole of `to`, not the clipped part, so a pixel's sample does not depend on
    // the clip.
    Taps(width, to.w, columns_);
    Taps(height, to.h, rows_);
    PrepareColumns();
    const int left = x0 - to.x, right = x1 - to.x;
    // The buffers may still hold rows of an earlier call's source, so none may be reused.
    upperRow_ = lowerRow_ = -1;
    for (int y = y0; y < y1; ++y) {
        const Tap& t = rows_[static_cast<std::size_t>(y - to.y)];
        // The two source rows this one mixes: kept from the last row where they are the same.
        if (upperRow_ != t.first) {
            // Moving from rows 0 and 1 to rows 1 and 2, the lower buffer becomes the upper one and
            // only row 2 is sampled.
            if (lowerRow_ == t.first) {
                std::swap(upper_, lower_);
                std::swap(upperRow_, lowerRow_);
            } else {
                SampleRow(source, width, t.first, left, right, upper_);
                upperRow_ = t.first;
            }
        }
        const std::uint32_t* row = upper_.data();
        // With weight 0 the upper row is used as it stands, and the second is not sampled.
        if (t.weight != 0) {
            if (lowerRow_ != t.second) {
                SampleRow(source, width, t.second, left, right, lower_);
                lowerRow_ = t.second;
            }
            mixed_.resize(upper_.size());
            MixRows(upper_.data(), lower_.data(), t.weight, mixed_.data(), static_cast<int>(mixed_.size()));
            row = mixed_.data();
        }
        auto* out = reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(dst) + static_cast<std::ptrdiff_t>(y) * pitch);
        // Element 0 of `row` is already column x0, so only the destination is offset.
        PixelBlend::Blend(out + x0, row, x1 - x0);
    }
}

}  // namespace td
