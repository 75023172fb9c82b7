#pragma once
#include <string_view>

#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/SaveStore.h"
#include "state/SingleMono.h"

namespace td {

// The world's clockwork; owns the save-all.
class GameManagers : public Manager, public SingleMono<GameManagers> {
public:
    explicit GameManagers(GameContext& ctx) : ctx_(ctx) {}

    // Writes one record to the data folder, replacing the whole file.
    template <class T>
    bool SaveRoleData(const T& data, std::string_view name) {
        return SaveStore::SaveRoleData(ctx_, data, name);
    }
    // The save-all: the live values into the player record, then the six files.
    void SaveData();
    // The game closes: the save-all runs one last time.
    void TearDown() { SaveData(); }

private:
    GameContext& ctx_;
};

}  // namespace td
