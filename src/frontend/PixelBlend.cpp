#include "frontend/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace td {
namespace {

// A prepared pixel's half of the sum: its colours as they are, its opacity's a * 255 >> 8, which is a - 1.
std::uint32_t FromSource(std::uint32_t p) { return p - (1u << 24); }

std::uint32_t BlendOne(std::uint32_t p, std::uint32_t d) {
    const std::uint32_t a = p >> 24, rest = 255 - a;
    // Red and blue in one word, the top byte and green in another: each product fits in its 16 bits.
    const std::uint32_t rb = (((d & 0xff00ffu) * rest) >> 8) & 0xff00ffu;
    const std::uint32_t ag = ((((d >> 8) & 0xff00ffu) * rest) >> 8) & 0xff00ffu;
    return a == 0 ? d : a == 255 ? p : FromSource(p) + (rb | (ag << 8));  // no channel carries into the next
}

void BlendScalar(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    for (int i = 0; i < count; ++i) dst[i] = BlendOne(prepared[i], dst[i]);
}

#if defined(__SSE2__)
void BlendSse2(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi16(0xff), opaque = _mm_set1_epi32(255);
    const __m128i one = _mm_set1_epi32(1 << 24);
    auto half = [&](__m128i d, __m128i alpha) { return _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(alpha, low)), 8); };
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(prepared + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i a = _mm_srli_epi32(p, 24);
        const __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's opacity in both its halves
        const __m128i fromDest = _mm_packus_epi16(half(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(a2, a2)),
                                                  half(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(a2, a2)));
        const __m128i mixed = _mm_add_epi8(_mm_sub_epi32(p, one), fromDest);
        const __m128i isClear = _mm_cmpeq_epi32(a, zero), isOpaque = _mm_cmpeq_epi32(a, opaque);
        __m128i out = _mm_or_si128(_mm_and_si128(isOpaque, p), _mm_andnot_si128(isOpaque, mixed));
        out = _mm_or_si128(_mm_and_si128(isClear, d), _mm_andnot_si128(isClear, out));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
    }
    BlendScalar(dst + i, prepared + i, count - i);
}
#endif

}  // namespace

void PixelBlend::Prepare(std::uint32_t* pixels, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = pixels[i], a = s >> 24;
        if (a == 0 || a == 255) continue;
        const std::uint32_t rb = (((s & 0xff00ffu) * a) >> 8) & 0xff00ffu, g = (((s & 0xff00u) * a) >> 8) & 0xff00u;
        pixels[i] = (a << 24) | rb | g;
    }
}

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
#if defined(__SSE2__)
    BlendSse2(dst, prepared, count);
#else
    BlendScalar(dst, prepared, count);
#endif
}

void PixelBlend::Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha) {
    const std::uint32_t mask = keepAlpha ? 0xffffffffu : 0x00ffffffu;
    for (int i = 0; i < count; ++i) dst[i] = src[i] & mask;
}

}  // namespace td
