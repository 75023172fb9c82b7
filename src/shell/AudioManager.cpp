#include "shell/AudioManager.h"

#include "engine/Audio.h"

namespace td {

AudioManager::AudioManager(GameContext& ctx) : ctx_(ctx) {
    // The switch is not saved: creating the manager is the program's start as far as sound goes.
    isAudioOn = true;
}

void AudioManager::PlayAudio(int i) {
    if (!isAudioOn) return;
    if (i < 0 || i >= ctx_.audio.EffectCount()) return;
    ctx_.audio.PlayEffect(i);
}

void AudioManager::PlayTap() {
    if (instance) instance->PlayAudio(kTap);
}

}  // namespace td
