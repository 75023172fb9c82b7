#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/GameContext.h"
#include "state/Manager.h"

namespace td {

// A save-all every minute of play, so a game the system kills without asking loses at most that minute (and the
// offline time of the next start runs from the last autosave, as from any save). What the player paid for or
// completed (a purchase, a guide step, a reward, a new race) is saved sooner, within kSoon seconds.
class AutoSave : public Manager {
public:
    explicit AutoSave(GameContext& ctx);
    void Update(float dt) override;
    // Something the player paid for or completed: save within kSoon seconds.
    void SaveSoon();

    static constexpr float kInterval = 60;
    static constexpr float kSoon = 1;

private:
    // What changes only when the player pays or completes something; compared frame to frame.
    struct Progress {
        std::int64_t lingQi = 0;  // only a fall counts: a payment (income rises it all the time)
        std::int64_t benYuan = 0;
        std::array<int, 14> counts{};
        std::size_t races = 0;
        std::size_t seeds = 0;
        bool operator==(const Progress& o) const {
            return benYuan == o.benYuan && counts == o.counts && races == o.races && seeds == o.seeds;
        }
    };
    static bool ReadProgress(Progress& out);
    void WatchProgress();

    GameContext& ctx_;
    float played_ = 0;
    bool soonWaiting_ = false;  // an early save is due in soonLeft_ seconds
    float soonLeft_ = 0;
    bool watching_ = false;
    Progress last_;
};

}  // namespace td
