// The blend eight pixels at a step: the build gives this one file AVX2 (see CMakeLists.txt), and PixelBlend calls
// it only on a processor that has it. Only the loop's own header is included, so nothing shared is built for AVX2.
#include <cstdint>

#include "frontend/PixelBlendLoop.h"

#if defined(__AVX2__)
#include <immintrin.h>
#endif

namespace td {
namespace {

#if defined(__AVX2__)
struct Avx2 {
    using V = __m256i;
    static constexpr bool kMasked = true;
    // The first `n` of the eight lanes set (0 < n < 8); masked-off lanes load as 0 and are not stored.
    static V FirstLanes(int n) { return _mm256_cmpgt_epi32(_mm256_set1_epi32(n), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7)); }
    static V LoadMasked(const std::uint32_t* p, V m) { return _mm256_maskload_epi32(reinterpret_cast<const int*>(p), m); }
    static void StoreMasked(std::uint32_t* p, V m, V v) { _mm256_maskstore_epi32(reinterpret_cast<int*>(p), m, v); }
    static V Zero() { return _mm256_setzero_si256(); }
    static V Set16(short v) { return _mm256_set1_epi16(v); }
    static V Set32(int v) { return _mm256_set1_epi32(v); }
    static V Load(const std::uint32_t* p) { return _mm256_loadu_si256(reinterpret_cast<const V*>(p)); }
    static void Store(std::uint32_t* p, V v) { _mm256_storeu_si256(reinterpret_cast<V*>(p), v); }
    static V Srl32(V v, int n) { return _mm256_srli_epi32(v, n); }
    static V Sll32(V v, int n) { return _mm256_slli_epi32(v, n); }
    static V MulHigh16(V a, V b) { return _mm256_mulhi_epu16(a, b); }
    static V Add8(V a, V b) { return _mm256_add_epi8(a, b); }
    static V Sub32(V a, V b) { return _mm256_sub_epi32(a, b); }
    static V Or(V a, V b) { return _mm256_or_si256(a, b); }
    static V Xor(V a, V b) { return _mm256_xor_si256(a, b); }
    static V And(V a, V b) { return _mm256_and_si256(a, b); }
    static V AndNot(V a, V b) { return _mm256_andnot_si256(a, b); }
    static V Eq32(V a, V b) { return _mm256_cmpeq_epi32(a, b); }
    static V Lo8(V a, V b) { return _mm256_unpacklo_epi8(a, b); }
    static V Hi8(V a, V b) { return _mm256_unpackhi_epi8(a, b); }
    static V Lo32(V a, V b) { return _mm256_unpacklo_epi32(a, b); }
    static V Hi32(V a, V b) { return _mm256_unpackhi_epi32(a, b); }
    static V Pack(V a, V b) { return _mm256_packus_epi16(a, b); }
    static V Select(V m, V x, V y) { return _mm256_blendv_epi8(y, x, m); }
    // A byte shuffle puts each pixel's inverted opacity byte into the low byte of its four lanes, zero above.
    static void Rest(V p, V& low, V& high) {
        const V inverted = _mm256_xor_si256(p, _mm256_set1_epi32(-1));
        const V lowBytes = _mm256_setr_epi8(3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1,
                                            3, -1, 3, -1, 3, -1, 3, -1, 7, -1, 7, -1, 7, -1, 7, -1);
        const V highBytes = _mm256_setr_epi8(11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1,
                                             11, -1, 11, -1, 11, -1, 11, -1, 15, -1, 15, -1, 15, -1, 15, -1);
        low = _mm256_shuffle_epi8(inverted, lowBytes);
        high = _mm256_shuffle_epi8(inverted, highBytes);
    }
};
#endif

}  // namespace

bool BlendAvx2(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
#if defined(__AVX2__)
    BlendVectors<Avx2>(dst, prepared, count);
    return true;
#else
    (void)dst, (void)prepared, (void)count;
    return false;
#endif
}

}  // namespace td
