// The rasteriser's runs eight pixels at a step: the build gives this one file AVX2 (see CMakeLists.txt), and the
// rasteriser calls it only on a processor that has it. Only the loop's own header is included, so nothing shared
// is built for AVX2.
#include "frontend/RasterSpan.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace td::paint {
namespace {

#if defined(__AVX2__)
struct Avx2 : WeightChain {
    using F = __m256;
    using I = __m256i;
    static constexpr int kLanes = 8;
    static constexpr bool kMasked = true;
    // Eight pixels' weights, turned into a vector of each corner's.
    static void Step(Chain& w, Chain dw, F& w0, F& w1, F& w2) {
        __m128 p[8];
        for (__m128& q : p) {
            q = w;
            w = _mm_add_ps(w, dw);
        }
        _MM_TRANSPOSE4_PS(p[0], p[1], p[2], p[3]);
        _MM_TRANSPOSE4_PS(p[4], p[5], p[6], p[7]);
        w0 = _mm256_set_m128(p[4], p[0]), w1 = _mm256_set_m128(p[5], p[1]), w2 = _mm256_set_m128(p[6], p[2]);
    }
    // The first `n` of the eight lanes set (0 < n < 8); masked-off lanes load as 0 and are not stored.
    static I FirstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static I LoadMasked(const std::uint32_t* p, I m) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m); }
    static void StoreMasked(std::uint32_t* p, I m, I v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v); }
    static F Set(float v) { return _mm256_set1_ps(v); }
    static I Set32(int v) { return _mm256_set1_epi32(v); }
    static F LoadFloats(const float* p) { return _mm256_load_ps(p); }
    static I Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const I*>(p)); }
    static void Store(std::uint32_t* p, I v) { _mm256_storeu_si256(reinterpret_cast<I*>(p), v); }
    static F Add(F a, F b) { return _mm256_add_ps(a, b); }
    static F Sub(F a, F b) { return _mm256_sub_ps(a, b); }
    static F Mul(F a, F b) { return _mm256_mul_ps(a, b); }
    static F Div(F a, F b) { return _mm256_div_ps(a, b); }
    static F Min(F a, F b) { return _mm256_min_ps(a, b); }
    static bool Any(F m) { return _mm256_movemask_ps(m) != 0; }
    static F Greater(F a, F b) { return _mm256_cmp_ps(a, b, _CMP_GT_OQ); }
    static F ToFloat(I v) { return _mm256_cvtepi32_ps(v); }
    static I ToInt(F v) { return _mm256_cvttps_epi32(v); }
    static F AsFloat(I v) { return _mm256_castsi256_ps(v); }
    static I AsInt(F v) { return _mm256_castps_si256(v); }
    static I And(I a, I b) { return _mm256_and_si256(a, b); }
    static I Or(I a, I b) { return _mm256_or_si256(a, b); }
    static I Not(I a) { return _mm256_xor_si256(a, _mm256_set1_epi32(-1)); }
    static I Eq32(I a, I b) { return _mm256_cmpeq_epi32(a, b); }
    static I Srl32(I v, int n) { return _mm256_srli_epi32(v, n); }
    static I Sll32(I v, int n) { return _mm256_slli_epi32(v, n); }
    static F Select(F m, F x, F y) { return _mm256_blendv_ps(y, x, m); }
    static I Select(I m, I x, I y) { return _mm256_blendv_epi8(y, x, m); }
};

void FillSpanAvx2(const Span& span) { FillSpanVectors<Avx2>(span); }
#endif

}  // namespace

// Null when this build has no AVX2.
void (*SpanFillerAvx2())(const Span&) {
#if defined(__AVX2__)
    return FillSpanAvx2;
#else
    return nullptr;
#endif
}

}  // namespace td::paint
