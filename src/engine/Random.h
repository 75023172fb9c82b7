#pragma once
#include <cstdint>
#include <algorithm>
#include <deque>
#include <random>
#include <vector>

#include "engine/Geometry.h"

namespace td {

// The game's seeded random source. Every integer range is closed: Range(2, 9) can give 2 and 9.
// Tests can force the next draws.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    int Range(int min, int max);
    // Uniform in [0, 1].
    float Value();
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    // Shuffles a list; uses the engine directly, so forced draws are not consumed.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        std::shuffle(items.begin(), items.end(), engine_);
    }

    // The next Range(int, int) calls return these values in order (tests).
    void ForceInts(std::initializer_list<int> values) { forcedInts_.insert(forcedInts_.end(), values); }
    // The next Value()/Range(float, float) calls use these values in [0, 1] in order (tests).
    void ForceValues(std::initializer_list<float> values) { forcedValues_.insert(forcedValues_.end(), values); }
    void Reseed(std::uint64_t seed) { engine_.seed(seed); }

private:
    std::mt19937_64 engine_;
    std::deque<int> forcedInts_;
    std::deque<float> forcedValues_;
};

}  // namespace td
