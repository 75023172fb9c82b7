#pragma once
#include <cstdint>

#include "engine/DateTime.h"
#include "engine/GameContext.h"
#include "state/Manager.h"

namespace td {

class OutOnlinePanel;

// Offline earnings: spiritual energy for the minutes since the last save (at most 30), offered at the start of
// the game as soon as the loading bar has handed over to the main screen; and the same for time away while the
// game ran but got no frames (a hidden page, a sleeping laptop).
class OutOnlineSystem : public Manager {
public:
    // Notes the moment the game started: the time away runs up to here.
    explicit OutOnlineSystem(GameContext& ctx);
    // Measures the time away once the daily record is read; makes the offer when the main screen shows.
    void Update(float dt) override;

    // Time away while the game was open: offered under the same rules as the time before the start. Time that
    // comes while an offer is still up is added to that offer (the cap counts for both together).
    void TimeAway(std::int64_t seconds);
    // Offers the earnings for the time away not offered yet, if it is a minute or more.
    void TimeLimit();

    OutOnlinePanel* outOnlinePanel = nullptr;

    static constexpr int kMaxMinutes = 30;

private:
    GameContext& ctx_;
    DateTime startedAt_;
    bool measured_ = false;       // the time before the start is counted in
    bool pending_ = false;        // time away waits to be offered
    std::int64_t pendingAway_ = 0;  // seconds of it
    int perMinute_ = 0;           // the rate of the offer that is up
};

}  // namespace td
