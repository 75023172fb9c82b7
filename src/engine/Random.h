#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <utility>
#include <vector>

#include "engine/Geometry.h"

namespace td {

// The game's seeded random source. Every integer range is closed: Range(2, 9) can give 2 and 9.
// Tests can force the next draws.
//
// The draws are our own, written out below, over the 64-bit Mersenne Twister (whose output the C++ standard fixes),
// so that a seed plays the same game with every standard library and on every platform: the standard
// distributions and std::shuffle are free to differ between libraries, and do.
class Random {
public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}

    int Range(int min, int max);
    // Uniform in [0, 1).
    float Value();
    float Range(float min, float max);
    Vec2 InsideUnitCircle();
    // Fisher–Yates: for i from the last index down to 1, swap item i with an item drawn from [0, i]. Draws from
    // the engine itself, so forced draws are not consumed.
    template <class T>
    void Shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const std::size_t j = static_cast<std::size_t>(Below(i));
            std::swap(items[i - 1], items[j]);
        }
    }

    // The next Range(int, int) calls return these values in order (tests).
    void ForceInts(std::initializer_list<int> values) { forcedInts_.insert(forcedInts_.end(), values); }
    // The next Value()/Range(float, float) calls use these values in [0, 1] in order (tests).
    void ForceValues(std::initializer_list<float> values) { forcedValues_.insert(forcedValues_.end(), values); }

    // An integer in [0, bound) without bias (bound >= 1): engine outputs at or above the largest multiple of
    // `bound` that fits in 64 bits are drawn again, the rest taken modulo `bound`.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::mt19937_64 engine_;
    std::deque<int> forcedInts_;
    std::deque<float> forcedValues_;
};

}  // namespace td
