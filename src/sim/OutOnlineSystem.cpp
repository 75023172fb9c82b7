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
    if (offered_) return;
    if (!secondsAway_) {
        if (!LoginGGData::instance->loaded) return;
        // The last save-all wrote this; it is read before anything can save again.
        const std::string& saved = LoginGGData::instance->logindata.outOnlineTime;
        if (std::optional<DateTime> last = DateTime::Parse(saved)) {
            secondsAway_ = startedAt_.ToSeconds() - last->ToSeconds();
        } else {
            Log::Write("离线时间无法识别: " + saved);
            secondsAway_ = 0;
        }
    }
    // The offer waits for the loading bar, so the player sees it over the world.
    if (!MainPanel::instance || !MainPanel::instance->IsShown()) return;
    offered_ = true;
    TimeLimit();
}

void OutOnlineSystem::TimeLimit() {
    // Whole minutes, seconds dropped; under a minute away (or a clock set back) earns nothing.
    const std::int64_t minutes = secondsAway_.value_or(0) / 60;
    if (minutes <= 0) return;
    const int perMinute = ctx_.random.Range(50, 69);
    const int base = perMinute * static_cast<int>(std::min<std::int64_t>(minutes, kMaxMinutes));
    if (outOnlinePanel) outOnlinePanel->Offer(LinqQiAdd::WithBonus(base), secondsAway_.value_or(0));
}

}  // namespace td
