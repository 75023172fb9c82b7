#include "engine/Random.h"

#include <algorithm>
#include <cmath>

namespace td {

int Random::Range(int min, int max) {
    if (!forcedInts_.empty()) {
        int v = forcedInts_.front();
        forcedInts_.pop_front();
        return v;
    }
    if (max < min) std::swap(min, max);
    return std::uniform_int_distribution<int>(min, max)(engine_);
}

float Random::Value() {
    if (!forcedValues_.empty()) {
        float v = forcedValues_.front();
        forcedValues_.pop_front();
        return v;
    }
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(engine_);
}

float Random::Range(float min, float max) { return min + (max - min) * std::min(Value(), 1.0f); }

Vec2 Random::InsideUnitCircle() {
    // Uniform over the disc: radius by square root.
    float angle = Value() * 6.28318530718f;
    float radius = std::sqrt(Value());
    return {std::cos(angle) * radius, std::sin(angle) * radius};
}

}  // namespace td
