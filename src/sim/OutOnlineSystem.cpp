#include "sim/OutOnlineSystem.h"

#include <algorithm>

#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "shell/MainPanel.h"
#include "sim/LinqQiAdd.h"
#include "sim/OutOnlinePanel.h"
#include "state/LoginGGData.h"

namespace td {

OutOnlineSystem::OutOnlineSystem(GameContext& ctx) : ctx_(ctx), startedAt_(ctx.clock.Now()) {}

void OutOnlineSystem::Update(float) {
    if (!measured_) {
        if (!LoginGGData::instance->loaded) return;
        measured_ = true;
        pending_ = true;
        // The last save-all wrote this; it is read before anything can save again.
        const std::string& saved = LoginGGData::instance->logindata.outOnlineTime;
        if (std::optional<DateTime> last = DateTime::Parse(saved)) {
            // A clock set back counts as no time away.
            pendingAway_ += std::max<std::int64_t>(0, startedAt_.ToSeconds() - last->ToSeconds());
        } else {
            Log::Write("离线时间无法识别: " + saved);
        }
    }
    // The offer waits for the loading bar, so the player sees it over the world.
    if (!pending_ || !MainPanel::instance || !MainPanel::instance->IsShown()) return;
    pending_ = false;
    TimeLimit();
}

void OutOnlineSystem::TimeAway(std::int64_t seconds) {
    pendingAway_ += std::max<std::int64_t>(0, seconds);
    pending_ = true;
}

void OutOnlineSystem::TimeLimit() {
    std::int64_t away = pendingAway_;
    pendingAway_ = 0;
    // Whole minutes, seconds dropped; under a minute away earns nothing.
    if (away / 60 <= 0 || !outOnlinePanel) return;
    if (outOnlinePanel->IsShown()) {
        away += outOnlinePanel->secondsAway;  // one offer for both, at the rate already shown
    } else {
        perMinute_ = ctx_.random.Range(50, 69);
    }
    const int base = perMinute_ * static_cast<int>(std::min<std::int64_t>(away / 60, kMaxMinutes));
    outOnlinePanel->Offer(LinqQiAdd::WithBonus(base), away);
}

}  // namespace td
