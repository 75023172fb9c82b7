#pragma once
#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

// Plays the short sound effects by index, unless the player switched effects off in the settings.
class AudioManager : public Manager, public SingleMono<AudioManager> {
public:
    // A new game starts with effects on.
    explicit AudioManager(GameContext& ctx);

    // Plays effect `i` (0 tap, 1 coin, 2 panel, ... as the audio device numbers them) when effects are on;
    // an index the device does not have plays nothing.
    void PlayAudio(int i);
    // The tap sound of a button, when the game has its audio manager (a bare screen in a test may not).
    static void PlayTap();

    // Effects on or off; kept in memory only, so every start of the game begins with effects on.
    static inline bool isAudioOn = true;

    // Effect numbers used by the screens.
    static constexpr int kTap = 0;
    static constexpr int kCoin = 1;

private:
    GameContext& ctx_;
};

}  // namespace td
