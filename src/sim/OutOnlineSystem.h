#pragma once
#include <cstdint>
#include <optional>

#include "engine/DateTime.h"
#include "engine/GameContext.h"
#include "state/Manager.h"

namespace td {

class OutOnlinePanel;

// Offline earnings: spiritual energy for the minutes since the last save (at most 30), offered once per
// start of the game, as soon as the loading bar has handed over to the main screen.
class OutOnlineSystem : public Manager {
public:
    // Notes the moment the game started: the time away runs up to here.
    explicit OutOnlineSystem(GameContext& ctx);
    // Measures the time away once the daily record is read; makes the offer when the main screen shows.
    void Update(float dt) override;

    // Offers the earnings for the measured time away, if it is a minute or more.
    void TimeLimit();

    OutOnlinePanel* outOnlinePanel = nullptr;

    static constexpr int kMaxMinutes = 30;

private:
    GameContext& ctx_;
    DateTime startedAt_;
    std::optional<std::int64_t> secondsAway_;
    bool offered_ = false;
};

}  // namespace td
