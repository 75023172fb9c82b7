#pragma once
#include <functional>

namespace td {

class Audio;
class FileStore;
class LocalClock;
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

    void SaveAll() const {
        if (saveAll) saveAll();
    }
};

}  // namespace td
