#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "engine/Audio.h"

struct Mix_Chunk;

namespace td {

// Sound through SDL2_mixer. Every sound is synthesised in memory at start (we ship no sound files), on a worker
// thread so the first frame is not kept waiting (where there are no threads, on the game thread right after the
// first frame); a sound asked for before it is ready is skipped, and music asked for early starts once it is ready.
class SdlAudio : public Audio {
public:
    // The effects, by index.
    enum Sound { kTap, kCoin, kOpenPanel, kThunder, kSuccess, kFailure, kBreakthrough, kTip, kSoundCount };

    // Where the sounds are synthesised.
    enum class Composer { Worker, GameThread };

    // Opens the sound device; when it cannot be opened, says so in one log line and returns silence.
    static std::unique_ptr<Audio> Open(Composer composer = Composer::Worker);
    ~SdlAudio() override;

    void PlayEffect(int index) override;
    void StartMusic() override;
    void StopMusic() override;
    bool MusicPlaying() const override { return wantMusic_; }
    int EffectCount() const override { return kSoundCount; }

    // Once a frame on the game thread: takes over the sounds once they are synthesised.
    void Update();

private:
    explicit SdlAudio(Composer composer);
    void Compose();
    void AdoptComposed();
    // A chunk that plays these samples from a buffer we keep.
    Mix_Chunk* Adopt(const std::vector<float>& samples);

    int rate_ = 44100;
    int channels_ = 2;
    std::vector<std::vector<std::int16_t>> buffers_;  // declared before the chunks that point into them

    std::vector<Mix_Chunk*> effects_;
    Mix_Chunk* music_ = nullptr;
    bool wantMusic_ = false;

    // Written by the worker, read by the game thread once `composed_` is set.
    std::vector<std::vector<float>> effectSamples_;
    std::vector<float> musicSamples_;
    std::atomic<bool> composed_{false};
    std::atomic<bool> cancel_{false};
    std::thread composer_;
    int updatesBeforeComposing_ = -1;  // composing on the game thread: Update calls to let pass first; -1: worker
};

}  // namespace td
