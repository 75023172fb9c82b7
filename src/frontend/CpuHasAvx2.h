#pragma once

namespace td {

// Whether this processor runs AVX2: the blend and the rasteriser then take their eight-pixel loops, which are built
// in files of their own.
inline bool CpuHasAvx2() {
#if defined(__GNUC__) && defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
#else
    return false;
#endif
}

}  // namespace td
