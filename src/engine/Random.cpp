#include "engine/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace td {

std::uint64_t Random::Below(std::uint64_t bound) {
    // 2^64 mod bound, computed without 2^64: the outputs past the last whole multiple of bound are rejected.
    const std::uint64_t rejected = (std::numeric_limits<std::uint64_t>::max() - bound + 1) % bound;
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - rejected;  // last accepted output
    std::uint64_t x = engine_();
    while (x > limit) x = engine_();
    return x % bound;
}

int Random::Range(int min, int max) {
    if (!forcedInts_.empty()) {
        int v = forcedInts_.front();
        forcedInts_.pop_front();
        return v;
    }
    if (max < min) std::swap(min, max);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min) + 1;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(Below(span)));
}

float Random::Value() {
    if (!forcedValues_.empty()) {
        float v = forcedValues_.front();
        forcedValues_.pop_front();
        return v;
    }
    // The top 24 bits of one output, as a fraction: every float of the form k / 2^24, exactly.
    return static_cast<float>(engine_() >> 40) * 0x1p-24f;
}

float Random::Range(float min, float max) { return min + (max - min) * std::min(Value(), 1.0f); }

Vec2 Random::InsideUnitCircle() {
    // Uniform over the disc: radius by square root.
    float angle = Value() * 6.28318530718f;
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace td
