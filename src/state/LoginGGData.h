#pragma once
#include <string>

#include "engine/GameContext.h"
#include "state/LoginData.h"
#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

// Owns the daily and timer record "LoginData.json" and the daily reset of its counters.
class LoginGGData : public Manager, public SingleMono<LoginGGData> {
public:
    explicit LoginGGData(GameContext& ctx);  // begins loading "LoginData.json"

    void LoadSaveZhiBao();
    void InitData();
    // Resets the daily counters when the stored day of the month differs from today's.
    void DailyReset();

    LoginData logindata;
    bool loaded = false;

    static constexpr const char* kFile = "LoginData.json";

private:
    GameContext& ctx_;
    std::string path_;
};

}  // namespace td
