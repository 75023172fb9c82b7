/*
 * Blends rows of pixels by handing them to the widest loop the processor can run: an AVX2 one
 * reached through BlendAvx2, the shared loop filled in with the SSE2 operations here, or one pixel
 * at a time. Untinted pixels pass through Prepare once and then Blend; preparing them twice would
 * multiply partly opaque colours by their opacity again. Tinted pixels come raw and take a
 * separate path, with its own vector loop and a one-pixel loop for what remains. The only lasting
 * state is the width chosen at the first Blend call that names none.
 */
#include "frontend/PixelBlend.h"

#include "frontend/CpuHasAvx2.h"
#include "frontend/PixelBlendLoop.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace td {

// Built for AVX2 in a file of its own; false when that build has no AVX2.
bool BlendAvx2(std::uint32_t* dst, const std::uint32_t* prepared, int count);

namespace {

#if defined(__SSE2__)
struct Sse2 {
    using V = __m128i;
    // Sends the last one to three pixels of a row to BlendScalar, so nothing past `count` is read
    // or written.
    static constexpr bool kMasked = false;
    static V Zero() { return _mm_setzero_si128(); }
    static V Set16(short v) { return _mm_set1_epi16(v); }
    static V Set32(int v) { return _mm_set1_epi32(v); }
    static V Load(const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const V*>(p)); }
    static void Store(std::uint32_t* p, V v) { _mm_storeu_si128(reinterpret_cast<V*>(p), v); }
    static V Srl32(V v, int n) { return _mm_srli_epi32(v, n); }
    static V Sll32(V v, int n) { return _mm_slli_epi32(v, n); }
    static V MulHigh16(V a, V b) { return _mm_mulhi_epu16(a, b); }
    static V Add8(V a, V b) { return _mm_add_epi8(a, b); }
    static V Sub32(V a, V b) { return _mm_sub_epi32(a, b); }
    static V Or(V a, V b) { return _mm_or_si128(a, b); }
    static V Xor(V a, V b) { return _mm_xor_si128(a, b); }
    static V And(V a, V b) { return _mm_and_si128(a, b); }
    static V AndNot(V a, V b) { return _mm_andnot_si128(a, b); }
    static V Eq32(V a, V b) { return _mm_cmpeq_epi32(a, b); }
    static V Lo8(V a, V b) { return _mm_unpacklo_epi8(a, b); }
    static V Hi8(V a, V b) { return _mm_unpackhi_epi8(a, b); }
    static V Lo32(V a, V b) { return _mm_unpacklo_epi32(a, b); }
    static V Hi32(V a, V b) { return _mm_unpackhi_epi32(a, b); }
    // Packing saturates, but the blend's lanes are high halves of products and stay below 256, so
    // none is clipped.
    static V Pack(V a, V b) { return _mm_packus_epi16(a, b); }
    // Works bit by bit, so each lane of `m` must be all ones or all zeros, as Eq32 gives.
    static V Select(V m, V x, V y) { return _mm_or_si128(_mm_and_si128(m, x), _mm_andnot_si128(m, y)); }
    static void Rest(V p, V& low, V& high) {
        const V a = _mm_srli_epi32(p, 24);
        // Flipping the low eight bits is the same as subtracting from 255: opacity 200 becomes 55.
        const V a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's opacity in both its halves
        const V bytes = _mm_set1_epi16(0xff);
        low = _mm_xor_si128(_mm_unpacklo_epi32(a2, a2), bytes);
        high = _mm_xor_si128(_mm_unpackhi_epi32(a2, a2), bytes);
    }
};
#endif


}  // namespace

bool PixelBlend::Has(Lanes lanes) {
    switch (lanes) {
    case Lanes::One: return true;
#if defined(__SSE2__)
    case Lanes::Four: return true;
#endif
    // The processor is asked first, because BlendAvx2 may hold instructions it can't run. The call
    // with count 0 touches no pixel, so the null pointers are fine; it only reports whether the
    // build has the loop.
    case Lanes::Eight: return CpuHasAvx2() && BlendAvx2(nullptr, nullptr, 0);
    default: return false;
    }
}

void PixelBlend::Prepare(std::uint32_t* pixels, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = pixels[i], a = s >> 24;
        // Multiplying an opaque pixel would darken it, since 255 * 255 >> 8 is 254.
        if (a == 0 || a == 255) continue;
        // Red and blue share one multiplication: blue's product is at most 255 * 254, which stays
        // below red's bits. A channel of 200 at opacity 128 becomes 25600 >> 8 = 100.
        const std::uint32_t rb = (((s & 0xff00ffu) * a) >> 8) & 0xff00ffu, g = (((s & 0xff00u) * a) >> 8) & 0xff00u;
        pixels[i] = (a << 24) | rb | g;
    }
}

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    // Worked out once, on the first call, and kept for the life of the program.
    static const Lanes widest = Has(Lanes::Eight) ? Lanes::Eight : Has(Lanes::Four) ? Lanes::Four : Lanes::One;
    Blend(dst, prepared, count, widest);
}

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count, Lanes lanes) {
    // A width that can't be had falls through to the next narrower one; BlendAvx2 returns false
    // before touching any pixel.
    if (lanes == Lanes::Eight && CpuHasAvx2() && BlendAvx2(dst, prepared, count)) return;
#if defined(__SSE2__)
    if (lanes != Lanes::One) return BlendVectors<Sse2>(dst, prepared, count);
#endif
    BlendScalar(dst, prepared, count);
}

namespace {

// SDL's modulated blend of one pixel, in whole divisions by 255.
inline std::uint32_t BlendTintedOne(std::uint32_t s, std::uint32_t d, std::uint32_t ma, std::uint32_t mr, std::uint32_t mg,
                                    std::uint32_t mb) {
    const std::uint32_t sa = (s >> 24) * ma / 255;
    // The tint goes in before the opacity, and each division drops its fraction, so merging the
    // two steps could change the result. With 200 tinted by 128 and a resulting opacity of 128:
    // 25600 / 255 = 100, then 12800 / 255 = 50; over a destination of 100, 127 * 100 / 255 = 49 is
    // added, giving 99.
    std::uint32_t sr = ((s >> 16) & 0xff) * mr / 255, sg = ((s >> 8) & 0xff) * mg / 255, sb = (s & 0xff) * mb / 255;
    if (sa < 255) {
        sr = sr * sa / 255;
        sg = sg * sa / 255;
        sb = sb * sa / 255;
    }
    const std::uint32_t rest = 255 - sa;
    // A source channel is at most `sa` here and the destination's share at most 255 - sa, so no
    // sum passes 255 or spills into its neighbour.
    const std::uint32_t r = sr + rest * ((d >> 16) & 0xff) / 255, g = sg + rest * ((d >> 8) & 0xff) / 255, b = sb + rest * (d & 0xff) / 255;
    return (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// x / 255 for any product of two bytes, in each 16-bit lane.
inline __m128i Div255(__m128i x) {
    // The largest product, 65025, gives 65025 + 1 + 254 = 65280, which still fits in 16 bits and
    // shifts down to 255; 254 gives 0 and 255 gives 1.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}

// Two pixels, a channel to a 16-bit lane. Multiplying a colour by its opacity once more when that is 255 leaves it
// as it is, so SDL's "only when not opaque" needs no test here.
inline __m128i BlendTintedTwo(__m128i s, __m128i d, __m128i tint) {
    const __m128i t = Div255(_mm_mullo_epi16(s, tint));
    // Spreads each pixel's tinted opacity, its fourth lane, over all four of its lanes.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
    const __m128i colour = Div255(_mm_mullo_epi16(t, a));
    return _mm_add_epi16(colour, Div255(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
#endif

}  // namespace

void PixelBlend::BlendTinted(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t tint) {
    if (tint == 0xffffffffu) {
        // Untinted, SDL blends as Blend does: prepared a piece at a time.
        std::uint32_t prepared[64];
        // The source is const, so each piece is prepared in a copy. Since 64 is a multiple of
        // every vector width, only the last piece can leave a remainder.
        for (int i = 0; i < count; i += 64) {
            const int n = std::min(64, count - i);
            std::memcpy(prepared, src + i, static_cast<std::size_t>(n) * 4);
            Prepare(prepared, n);
            Blend(dst + i, prepared, n);
        }
        return;
    }
    const std::uint32_t ma = tint >> 24, mr = (tint >> 16) & 0xff, mg = (tint >> 8) & 0xff, mb = tint & 0xff;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Two copies of the tint, widened in the same channel order as the pixels, so each lane meets
    // its own factor.
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(tint)), zero);
    const __m128i colours = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= count; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
        const __m128i lo = BlendTintedTwo(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), m);
        const __m128i hi = BlendTintedTwo(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), m);
        // The opacity lanes went through the colour arithmetic too and mean nothing; clearing them
        // leaves the zero top byte BlendTintedOne gives.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_and_si128(_mm_packus_epi16(lo, hi), colours));
    }
#endif
    for (; i < count; ++i) dst[i] = BlendTintedOne(src[i], dst[i], ma, mr, mg, mb);
}

void PixelBlend::Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha) {
    if (keepAlpha) {
        // The rows must not overlap, and a negative `count` would turn into a huge size.
        std::memcpy(dst, src, static_cast<std::size_t>(count) * 4);
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i colours = _mm_set1_epi32(0x00ffffff);
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)), colours));
#endif
    // Finishes what the four-pixel loop left, or does the whole row without SSE2.
    for (; i < count; ++i) dst[i] = src[i] & 0x00ffffffu;
}

}  // namespace td
