#pragma once

namespace td {

// Sound: short effects by index and one background-music loop.
class Audio {
public:
    virtual ~Audio() = default;
    virtual void PlayEffect(int index) = 0;
    virtual void StartMusic() = 0;
    virtual void StopMusic() = 0;
    virtual bool MusicPlaying() const = 0;
    virtual int EffectCount() const = 0;
};

// No sound at all (headless runs and tests); it still remembers what was asked of it.
class SilentAudio : public Audio {
public:
    void PlayEffect(int index) override { lastEffect = index; ++effectsPlayed; }
    void StartMusic() override { music_ = true; }
    void StopMusic() override { music_ = false; }
    bool MusicPlaying() const override { return music_; }
    int EffectCount() const override { return 8; }

    int lastEffect = -1;
    int effectsPlayed = 0;

private:
    bool music_ = false;
};

}  // namespace td
