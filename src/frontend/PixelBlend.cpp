#include "frontend/PixelBlend.h"

namespace td {

void PixelBlend::Blend(std::uint32_t* dst, const std::uint32_t* src, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t a = s >> 24, rest = 255 - a;
        // Red and blue in one word, green and the top byte in another: each product fits in its 16 bits.
        const std::uint32_t rb = ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * rest) >> 8) & 0xff00ffu);
        const std::uint32_t ag = (((((s >> 8) & 0xffu) | 0xff0000u) * a >> 8) & 0xff00ffu) +
                                 ((((d >> 8) & 0xff00ffu) * rest >> 8) & 0xff00ffu);
        const std::uint32_t mixed = rb | (ag << 8);
        dst[i] = a == 0 ? d : a == 255 ? s : mixed;
    }
}

void PixelBlend::Copy(std::uint32_t* dst, const std::uint32_t* src, int count, bool keepAlpha) {
    const std::uint32_t mask = keepAlpha ? 0xffffffffu : 0x00ffffffu;
    for (int i = 0; i < count; ++i) dst[i] = src[i] & mask;
}

}  // namespace td
