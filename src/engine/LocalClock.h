#pragma once
#include <cstdint>

#include "engine/DateTime.h"

namespace td {

// The local date and time to the second.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual DateTime Now() const = 0;
    // Game time passing; clocks that follow the game (set clocks) move on with it.
    virtual void Advance(double seconds) { (void)seconds; }
};

// The device's own clock.
class SystemClock : public LocalClock {
public:
    DateTime Now() const override;
};

// A clock that starts at a given time and runs on with the game's frames (tests, --now).
class SetClock : public LocalClock {
public:
    explicit SetClock(DateTime start) : start_(start.ToSeconds()) {}
    DateTime Now() const override { return DateTime::FromSeconds(start_ + static_cast<std::int64_t>(elapsed_)); }
    void Advance(double seconds) override { elapsed_ += seconds; }
    void Set(DateTime now) {
        start_ = now.ToSeconds();
        elapsed_ = 0;
    }

private:
    std::int64_t start_;
    double elapsed_ = 0;
};

}  // namespace td
