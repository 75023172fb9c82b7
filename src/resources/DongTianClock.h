#pragma once
#include <memory>
#include <string>
#include <vector>

#include "state/Manager.h"

namespace td {

struct DongTian;
struct ShengLing;

// The breakthrough cave heavens make their four named races advance more often: each such race has its own
// realm-advancement clock of 180 s shortened by the advertised percentage (the sum of effect × level of every
// owned cave heaven naming it, at most 90 %). The world's clock, which advances a random race every 180 s, is
// untouched, so other races advance as before.
class DongTianClock : public Manager {
public:
    void Update(float dt) override;

    // The percentage by which a race's breakthrough time is shortened (0 for a race no cave heaven names).
    static int Reduction(const std::string& raceName);
    // The period of a race's own clock for a reduction in percent.
    static float Period(int reduction) { return 180.0f * static_cast<float>(100 - reduction) / 100.0f; }

    struct Plan {
        std::shared_ptr<ShengLing> race;
        float period = 0;
        float left = 0;
    };
    const std::vector<Plan>& Plans() const { return plans_; }

private:
    void Rebuild();
    std::vector<Plan> plans_;
    // What the plans were built from: the roster and the owned cave heavens with their levels.
    const void* rosterSeen_ = nullptr;
    std::size_t rosterSize_ = 0;
    std::size_t cavesSeen_ = 0;
    int levelsSeen_ = 0;
};

}  // namespace td
