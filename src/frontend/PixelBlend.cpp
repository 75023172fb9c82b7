#include "frontend/PixelBlend.h"

#include "frontend/PixelBlendLoop.h"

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
    static V Pack(V a, V b) { return _mm_packus_epi16(a, b); }
};
#endif

bool HasAvx2() {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace

bool PixelBlend::Has(Lanes lanes) {
    switch (lanes) {
    case Lanes::One: return true;
#if defined(__SSE2__)
    case Lanes::Four: return true;
#endif
    case Lanes::Eight: return HasAvx2() && BlendAvx2(nullptr, nullptr, 0);
    default: return false;
    }
}

void PixelBlend::Prepare(std::uint32_t* pixels, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = pixels[i], a = s >> 24;
        if (a == 0 || a == 255) continue;
        const std::uint32_t rb = (((s & 0xff00ffu) * a) >> 8) & 0xff00ffu, g = (((s & 0xff00u) * a) >> 8) & 0xff00u;
        pixels[i] = (a << 24) | rb | g;
    }
}

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    static const Lanes widest = Has(Lanes::Eight) ? Lanes::Eight : Has(Lanes::Four) ? Lanes::Four : Lanes::One;
    Blend(dst, prepared, count, widest);
}

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* prepared, int count, Lanes lanes) {
    if (lanes == Lanes::Eight && HasAvx2() && BlendAvx2(dst, prepared, count)) return;
#if defined(__SSE2__)
    if (lanes != Lanes::One) return BlendVectors<Sse2>(dst, prepared, count);
#endif
    BlendScalar(dst, prepared, count);
}

void PixelBlend::BlendTinted(std::uint32_t* dst, const std::uint32_t* src, int count, std::uint32_t tint) {
    if (tint == 0xffffffffu) {
        for (int i = 0; i < count; ++i) {
            std::uint32_t p = src[i];
            Prepare(&p, 1);
            dst[i] = BlendOne(p, dst[i]);
        }
        return;
    }
    const std::uint32_t ma = tint >> 24, mr = (tint >> 16) & 0xff, mg = (tint >> 8) & 0xff, mb = tint & 0xff;
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t sa = (s >> 24) * ma / 255;
        std::uint32_t sr = ((s >> 16) & 0xff) * mr / 255, sg = ((s >> 8) & 0xff) * mg / 255, sb = (s & 0xff) * mb / 255;
        if (sa < 255) {
            sr = sr * sa / 255;
            sg = sg * sa / 255;
            sb = sb * sa / 255;
        }
        const std::uint32_t rest = 255 - sa;
        const std::uint32_t r = sr + rest * ((d >> 16) & 0xff) / 255, g = sg + rest * ((d >> 8) & 0xff) / 255,
                            b = sb + rest * (d & 0xff) / 255;
        dst[i] = (r << 16) | (g << 8) | b;
    }
}

void PixelBlend::Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha) {
    const std::uint32_t mask = keepAlpha ? 0xffffffffu : 0x00ffffffu;
    for (int i = 0; i < count; ++i) dst[i] = src[i] & mask;
}

}  // namespace td
