#include "frontend/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace td {
namespace {

std::uint32_t BlendOne(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24, rest = 255 - a;
    // Red and blue in one word, green and the top byte in another: each product fits in its 16 bits.
    const std::uint32_t rb = ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * rest) >> 8) & 0xff00ffu);
    const std::uint32_t ag = (((((s >> 8) & 0xffu) | 0xff0000u) * a >> 8) & 0xff00ffu) +
                             ((((d >> 8) & 0xff00ffu) * rest >> 8) & 0xff00ffu);
    return a == 0 ? d : a == 255 ? s : rb | (ag << 8);
}

void BlendScalar(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) dst[i] = BlendOne(src[i], dst[i]);
}

#if defined(__SSE2__)
// The same sums, four pixels at a step, each channel in a 16-bit lane.
void BlendSse2(std::uint32_t* dst, const std::uint32_t* src, int count) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff), opaque = _mm_set1_epi32(255);
    const __m128i topLane = _mm_set1_epi64x(0x00ff000000000000ll);  // the top byte's source counts whole
    auto half = [&](__m128i s, __m128i d, __m128i alpha) {
        const __m128i fromSource = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(alpha, topLane)), 8);
        const __m128i fromDest = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(alpha, low)), 8);
        return _mm_add_epi16(fromSource, fromDest);
    };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a = _mm_srli_epi32(s, 24);
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's opacity in both its halves
        const __m128i mixed = _mm_packus_epi16(half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2)),
                                               half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2)));
        const __m128i isClear = _mm_cmpeq_epi32(a, zero), isOpaque = _mm_cmpeq_epi32(a, opaque);
        __m128i out = _mm_or_si128(_mm_and_si128(isOpaque, s), _mm_andnot_si128(isOpaque, mixed));
        out = _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    BlendScalar(dst + i, src + i, count - i);
}
#endif

}  // namespace

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* src, int count) {
#if defined(__SSE2__)
    BlendSse2(dst, src, count);
#else
    BlendScalar(dst, src, count);
#endif
}

void PixelBlend::Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha) {
    const std::uint32_t mask = keepAlpha ? 0xffffffffu : 0x00ffffffu;
    for (int i = 0; i < count; ++i) dst[i] = src[i] & mask;
}

}  // namespace td
