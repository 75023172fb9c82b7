#pragma once
#include <atomic>
#include <cstdint>
#include <vector>

namespace td::synth {

// Every sound of the game is made here, as plain samples: no device, no files.
constexpr int kRate = 44100;  // samples a second
using Wave = std::vector<float>;  // mono, -1 to 1

// The effects in the order of their indices: tap, coin, opening a panel, thunder, success, failure, breakthrough, tip.
std::vector<Wave> Effects();
// About sixteen seconds of background music that loops seamlessly. Returns early (shorter) once `cancel` is set.
Wave Music(const std::atomic<bool>& cancel);
// Mono samples at kRate to a device's 16-bit samples: resampled (linearly) to its rate, copied to each channel.
std::vector<std::int16_t> ToDevice(const Wave& w, int rate, int channels);

}  // namespace td::synth
