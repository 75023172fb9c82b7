/*
 * Plays effects and looping music through SDL_mixer from samples synthesised in memory. `Open`
 * hands back either a working player or a silent one; `Compose` then makes the samples, on a
 * worker thread or inside `Update`, and `AdoptComposed` turns them into chunks on the game thread.
 * Until then `effects_` and `music_` are empty, so a request for an effect does nothing and one
 * for music is only remembered in `wantMusic_`. `Update` must therefore keep being called until
 * the sounds are in.
 */
#include "frontend/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/Log.h"
#include "frontend/SoundSynth.h"

namespace td {
namespace {

constexpr int kMusicChannel = 0;  // reserved: effects never take it

}  // namespace

std::unique_ptr<Audio> SdlAudio::Open(Composer composer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("No sound device (") + SDL_GetError() + "): playing without sound");
        return std::make_unique<SilentAudio>();
    }
    if (Mix_OpenAudio(synth::kRate, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Write(std::string("No sound device (") + Mix_GetError() + "): playing without sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return std::make_unique<SilentAudio>();
    }
    return std::unique_ptr<Audio>(new SdlAudio(composer));
}

SdlAudio::SdlAudio(Composer composer) {
    // The device may differ from what we asked for in rate and channels, never in format (16-bit).
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    Mix_AllocateChannels(16);
    Mix_ReserveChannels(1);
    Mix_Volume(kMusicChannel, MIX_MAX_VOLUME / 2);
    if (composer == Composer::Worker) {
        composer_ = std::thread([this] { Compose(); });
    } else {
        // With 1 here, the first `Update` returns and leaves 0; the second composes and leaves -1,
        // which turns this path off.
        updatesBeforeComposing_ = 1;  // the first frame is drawn before the sounds are made
    }
}

SdlAudio::~SdlAudio() {
    // Set before the join, so that `Music` gives up early instead of holding up the exit.
    cancel_ = true;
    if (composer_.joinable()) composer_.join();
    Mix_HaltChannel(-1);
    for (Mix_Chunk* chunk : effects_) Mix_FreeChunk(chunk);
    if (music_) Mix_FreeChunk(music_);
    buffers_.clear();  // the chunks played from these
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Compose() {
    effectSamples_ = synth::Effects();
    musicSamples_ = synth::Music(cancel_);
    // Set last: the game thread touches the sample vectors only after seeing this.
    composed_ = true;
}

Mix_Chunk* SdlAudio::Adopt(const std::vector<float>& samples) {
    if (samples.empty()) return nullptr;
    // Growing `buffers_` moves the inner vectors but not their samples, so pointers held by
    // earlier chunks stay valid.
    buffers_.push_back(synth::ToDevice(samples, rate_, channels_));
    const std::vector<std::int16_t>& pcm = buffers_.back();
    return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data())),
                             static_cast<Uint32>(pcm.size() * sizeof(std::int16_t)));
}

void SdlAudio::Update() {
    if (updatesBeforeComposing_ >= 0) {
        if (updatesBeforeComposing_-- > 0) return;
        Compose();
        AdoptComposed();
        return;
    }
    if (!composed_ || !composer_.joinable()) return;
    composer_.join();
    AdoptComposed();
}

void SdlAudio::AdoptComposed() {
    // An empty wave still takes a slot, as null, so that later effects keep their index.
    for (const auto& w : effectSamples_) effects_.push_back(Adopt(w));
    music_ = Adopt(musicSamples_);
    effectSamples_.clear();
    musicSamples_.clear();
    musicSamples_.shrink_to_fit();
    if (wantMusic_) StartMusic();
}

void SdlAudio::PlayEffect(int index) {
    if (index < 0 || index >= static_cast<int>(effects_.size()) || !effects_[static_cast<std::size_t>(index)]) return;
    Mix_PlayChannel(-1, effects_[static_cast<std::size_t>(index)], 0);
}

void SdlAudio::StartMusic() {
    wantMusic_ = true;
    if (!music_) return;  // starts when it has been composed
    // Music that is fading out still counts as playing; it is halted and faded in anew, or it
    // would go silent.
    if (!Mix_Playing(kMusicChannel) || Mix_FadingChannel(kMusicChannel) == MIX_FADING_OUT) {
        Mix_HaltChannel(kMusicChannel);
        Mix_FadeInChannel(kMusicChannel, music_, -1, 800);
    }
}

void SdlAudio::StopMusic() {
    wantMusic_ = false;
    if (Mix_Playing(kMusicChannel)) Mix_FadeOutChannel(kMusicChannel, 400);
}

}  // namespace td
