#pragma once
#include <functional>
#include <vector>

#include "engine/FileStore.h"

namespace td {

class Audio;
class LocalClock;
class SaveExchange;
class Prefs;
class Random;
class Scene;
class Scheduler;
class Tweens;

// The platform services every manager and screen reaches. Owned by the game; outlives them all.
struct GameContext {
    FileStore& files;
    Prefs& prefs;
    LocalClock& clock;
    Random& random;
    Scene& scene;
    Scheduler& scheduler;
    Tweens& tweens;
    Audio& audio;
    // The game's save-all, set once the game's managers exist; screens that save on closing call SaveAll().
    std::function<void()> saveAll;
    // A save-all within a second or two, for what the player paid for or completed (set by the autosave).
    std::function<void()> saveSoon;
    // Replaces this game with a checked save archive once the frame is over (set by the game).
    std::function<void(std::vector<FileWrite>)> loadSave;
    // How a save leaves and reaches the device; null where the platform has no way.
    SaveExchange* saveExchange = nullptr;

    void SaveAll() const {
        if (saveAll) saveAll();
    }
    void SaveSoon() const {
        if (saveSoon) saveSoon();
    }
};

}  // namespace td
