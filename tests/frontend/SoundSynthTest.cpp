// The sounds, made as plain samples without a device.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frontend/SoundSynth.h"

namespace td {
namespace {

// Checks the generated sounds as arrays of float samples: loudness by the largest absolute sample,
// length against the sample rate, and the conversion to 16-bit device samples. An empty wave has a
// peak of 0, so it counts as silent. The effects and the music are made directly, so no sound
// device has to be opened.
float Peak(const synth::Wave& w) {
    float peak = 0;
    for (float v : w) peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(SoundSynthTest, EveryEffectIsShortAudibleAndNeverClips) {
    const std::vector<synth::Wave> effects = synth::Effects();
    ASSERT_EQ(effects.size(), 8u);
    for (std::size_t i = 0; i < effects.size(); ++i) {
        SCOPED_TRACE(i);
        // Between a fiftieth of a second and three seconds of samples at kRate.
        EXPECT_GT(effects[i].size(), static_cast<std::size_t>(synth::kRate / 50));
        EXPECT_LT(effects[i].size(), static_cast<std::size_t>(synth::kRate * 3));
        EXPECT_GT(Peak(effects[i]), 0.05f);
        EXPECT_LE(Peak(effects[i]), 1.0f);
    }
    EXPECT_EQ(synth::Effects()[3], effects[3]) << "made the same way every run";
}

TEST(SoundSynthTest, TheMusicLoopsAndACancelStopsItsMaking) {
    std::atomic<bool> cancel{false};
    const synth::Wave music = synth::Music(cancel);
    EXPECT_GT(music.size(), static_cast<std::size_t>(synth::kRate * 10));
    EXPECT_LE(Peak(music), 1.0f);
    // Set before the call, so this covers a cancel that is already pending; an empty wave and a
    // silent one both give the peak of 0.
    cancel = true;
    EXPECT_EQ(Peak(synth::Music(cancel)), 0) << "nothing is made once cancelled";
}

TEST(SoundSynthTest, SamplesGoToTheDeviceAtItsRateOnEachChannel) {
    const synth::Wave ramp = {0, 0.5f, 1, -1, 2};
    struct Case {
        int rate, channels;
        std::size_t frames;
    };
    // At twice the rate 5 samples become 10 frames; at half the rate 5 / 2 rounds down to 2.
    for (const Case c : {Case{synth::kRate, 2, 5}, Case{synth::kRate, 1, 5}, Case{synth::kRate * 2, 2, 10}, Case{synth::kRate / 2, 2, 2}}) {
        SCOPED_TRACE(c.rate);
        const std::vector<std::int16_t> pcm = synth::ToDevice(ramp, c.rate, c.channels);
        ASSERT_EQ(pcm.size(), c.frames * static_cast<std::size_t>(c.channels));
        for (std::size_t f = 0; f < c.frames; ++f)
            for (int k = 1; k < c.channels; ++k) EXPECT_EQ(pcm[f * 2 + static_cast<std::size_t>(k)], pcm[f * 2]);
    }
    const std::vector<std::int16_t> same = synth::ToDevice(ramp, synth::kRate, 1);
    // 0.5 * 32767 is 16383.5 and rounds to 16384; 2 is held at full scale, and -1 gives -32767,
    // not -32768.
    EXPECT_EQ(same, (std::vector<std::int16_t>{0, 16384, 32767, -32767, 32767})) << "clamped to the 16-bit range";
}

}  // namespace
}  // namespace td
