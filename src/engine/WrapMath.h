#pragma once
#include <climits>
#include <cstdint>

namespace td {

// 64-bit two's-complement arithmetic that wraps around instead of overflowing (signed overflow is undefined).
inline std::int64_t WrapAdd(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) + static_cast<std::uint64_t>(b));
}
inline std::int64_t WrapSub(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b));
}
inline std::int64_t WrapMul(std::int64_t a, std::int64_t b) {
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(a) * static_cast<std::uint64_t>(b));
}

// count × percent / 100, truncated toward zero: the rule for every percentage of a population. Computed wide, so
// no count a record can hold overflows; the result is wrapped back to 64 bits.
inline std::int64_t PercentOf(std::int64_t count, std::int64_t percent) {
    __extension__ using Wide = __int128;
    return static_cast<std::int64_t>(static_cast<Wide>(count) * percent / 100);
}

// A double share of a count as a whole number of beings, truncated toward zero; values beyond 64 bits saturate.
inline std::int64_t TruncateShare(double share) {
    constexpr double kLimit = 9.2233720368547748e18;
    if (!(share > -kLimit)) return share != share ? 0 : INT64_MIN;
    if (share >= kLimit) return INT64_MAX;
    return static_cast<std::int64_t>(share);
}

}  // namespace td
