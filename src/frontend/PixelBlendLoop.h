#pragma once
// The blend's loop, written once for any width of vector: included by PixelBlend.cpp (SSE2) and PixelBlendAvx2.cpp
// (built for AVX2). Everything here has internal linkage, so neither file's build of it is used for the other's.
#include <cstdint>

namespace td {
namespace {

// A prepared pixel's half of the sum: its colours as they are, its opacity's a * 255 >> 8, which is a - 1.
inline std::uint32_t FromSource(std::uint32_t p) { return p - (1u << 24); }

inline std::uint32_t BlendOne(std::uint32_t p, std::uint32_t d) {
    const std::uint32_t a = p >> 24, rest = 255 - a;
    // Red and blue in one word, the top byte and green in another: each product fits in its 16 bits.
    const std::uint32_t rb = (((d & 0xff00ffu) * rest) >> 8) & 0xff00ffu;
    const std::uint32_t ag = ((((d >> 8) & 0xff00ffu) * rest) >> 8) & 0xff00ffu;
    return a == 0 ? d : a == 255 ? p : FromSource(p) + (rb | (ag << 8));  // no channel carries into the next
}

inline void BlendScalar(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    for (int i = 0; i < count; ++i) dst[i] = BlendOne(prepared[i], dst[i]);
}

// `Ops` wraps one instruction set's vector V of 32-bit pixels; its unpacking works within each 128 bits, alike for
// the pixels and their opacities. Each channel of the destination becomes a 16-bit lane d << 8, so the high half
// of its product with 255 - a is d * (255 - a) >> 8. Ops::Rest(p) gives each pixel's 255 - a in 16-bit lanes, as
// many as its channels, for the low and the high pixels of each 128 bits; Ops::Select(m, x, y) takes x where m is set.
// Where Ops has masked loads and stores (Ops::kMasked), the last pixels of a row that fill no whole vector are done
// in one masked step, not one at a time: rows of a sky's small stars are short.
template <typename Ops>
inline void BlendVectors(std::uint32_t* dst, const std::uint32_t* prepared, int count) {
    using V = typename Ops::V;
    constexpr int kStep = static_cast<int>(sizeof(V) / 4);
    const V zero = Ops::Zero(), opaque = Ops::Set32(255), one = Ops::Set32(1 << 24);
    auto blend = [&](V p, V d) {
        V restLow, restHigh;
        Ops::Rest(p, restLow, restHigh);
        const V fromDest = Ops::Pack(Ops::MulHigh16(Ops::Lo8(zero, d), restLow), Ops::MulHigh16(Ops::Hi8(zero, d), restHigh));
        const V mixed = Ops::Add8(Ops::Sub32(p, one), fromDest);
        const V a = Ops::Srl32(p, 24);
        const V out = Ops::Select(Ops::Eq32(a, opaque), p, mixed);
        return Ops::Select(Ops::Eq32(a, zero), d, out);
    };
    int i = 0;
    for (; i + kStep <= count; i += kStep) Ops::Store(dst + i, blend(Ops::Load(prepared + i), Ops::Load(dst + i)));
    if constexpr (Ops::kMasked) {
        if (i == count) return;
        const V lanes = Ops::FirstLanes(count - i);
        Ops::StoreMasked(dst + i, lanes, blend(Ops::LoadMasked(prepared + i, lanes), Ops::LoadMasked(dst + i, lanes)));
    } else {
        BlendScalar(dst + i, prepared + i, count - i);
    }
}

}  // namespace
}  // namespace td
