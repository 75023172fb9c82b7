#pragma once
#include "engine/GameContext.h"
#include "state/Manager.h"

namespace td {

// A save-all every minute of play, so a game the system kills without asking loses at most that minute (and the
// offline time of the next start runs from the last autosave, as from any save).
class AutoSave : public Manager {
public:
    explicit AutoSave(GameContext& ctx) : ctx_(ctx) {}
    void Update(float dt) override;

    static constexpr float kInterval = 60;

private:
    GameContext& ctx_;
    float played_ = 0;
};

}  // namespace td
