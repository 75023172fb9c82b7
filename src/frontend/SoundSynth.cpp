/*
 * Computes sound effects and a music loop from sines and filtered noise, as mono float samples at
 * `kRate`. `Effects` runs one small recipe per effect, built from `AddTone`, `AddSweep` and
 * `Noise` and brought to a set loudness by `Normalise`. `Music` plucks its notes into a buffer
 * treated as a ring, then adds echo and a treble cut, and gives up when its cancel flag is set.
 * `ToDevice` converts either kind for the sound device. The helpers add to a wave without limiting
 * it, so levels above 1 can occur until `Normalise` has run.
 */
#include "frontend/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

namespace td::synth {
namespace {

constexpr double kTau = 6.283185307179586;

std::size_t Samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A small deterministic noise source, so every start sounds the same.
class Noise {
public:
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, fit a float exactly; dividing by 2^23 and subtracting 1
        // gives -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_ = 0x2545f491u;
};

void Normalise(Wave& w, float peak) {
    float top = 0;
    for (float s : w) top = std::max(top, std::fabs(s));
    // A silent wave is left as it is, since the scaling would divide by zero.
    if (top <= 0) return;
    for (float& s : w) s *= peak / top;
}

// A decaying sine partial added at `start` seconds, its phase kept by a rotating pair (no sin per sample).
void AddTone(Wave& w, double start, double freq, float amp, double decay, double attack = 0.002) {
    const std::size_t from = Samples(start);
    const double step = kTau * freq / kRate;
    // Each sample turns the pair (c, s) by this fixed angle, which yields the next cosine and sine
    // from plain multiplications.
    const double cr = std::cos(step), sr = std::sin(step);
    // Multiplied in once per sample, this takes the level to 1/e, about 37%, after `decay`
    // seconds.
    const double fall = std::exp(-1.0 / (decay * kRate));
    double c = 1, s = 0, level = amp;
    // At least one sample, since the ramp divides by it.
    const std::size_t attackSamples = std::max<std::size_t>(1, Samples(attack));
    for (std::size_t i = 0; from + i < w.size() && level > 1e-5; ++i) {
        const double ramp = i < attackSamples ? static_cast<double>(i) / static_cast<double>(attackSamples) : 1.0;
        w[from + i] += static_cast<float>(s * level * ramp);
        const double nc = c * cr - s * sr;
        s = c * sr + s * cr;
        c = nc;
        // The level is held until the ramp is complete, so a slow attack still reaches the full
        // amplitude.
        if (i >= attackSamples) level *= fall;
    }
}

// A tone whose frequency glides: freq(t) given per sample, phase accumulated.
template <class Freq, class Env>
void AddSweep(Wave& w, double start, double length, Freq freq, Env env, std::initializer_list<float> harmonics) {
    const std::size_t from = Samples(start), n = Samples(length);
    double phase = 0;
    for (std::size_t i = 0; i < n && from + i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Sums the frequency over time, so the pitch heard is freq(t) itself; a sine of freq(t) *
        // t would glide by a different amount.
        phase += kTau * freq(t) / kRate;
        double v = 0;
        int k = 1;
        // The list gives the strengths of the 1st, 2nd, 3rd harmonic and so on: {1, 0.35} adds the
        // octave at 35%.
        for (float h : harmonics) v += h * std::sin(phase * k++);
        w[from + i] += static_cast<float>(v * env(t));
    }
}

Wave Tap() {
    Wave w(Samples(0.07));
    AddTone(w, 0, 1800, 0.5f, 0.008, 0.0005);
    AddTone(w, 0, 900, 0.3f, 0.015, 0.0005);
    Noise noise;
    for (std::size_t i = 0; i < w.size(); ++i)
        w[i] += noise.Next() * 0.3f * static_cast<float>(std::exp(-static_cast<double>(i) / (0.003 * kRate)));
    Normalise(w, 0.5f);
    return w;
}

Wave Coin() {
    Wave w(Samples(0.5));
    // Two notes a fourth apart, the second 70 ms later and ringing longer; the higher harmonics
    // die sooner.
    for (auto [start, freq, decay] : {std::tuple{0.0, 987.77, 0.05}, std::tuple{0.07, 1318.5, 0.14}}) {
        AddTone(w, start, freq, 0.6f, decay);
        AddTone(w, start, freq * 2, 0.2f, decay * 0.6);
        AddTone(w, start, freq * 3, 0.1f, decay * 0.4);
    }
    Normalise(w, 0.55f);
    return w;
}

Wave OpenPanel() {
    const double length = 0.42;
    Wave w(Samples(length));
    Noise noise;
    float low = 0, band = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        // Here `t` runs from 0 to just under 1 over the whole sound; in the sweep below it is in
        // seconds.
        const double t = static_cast<double>(i) / kRate / length;
        // Air rushing past: noise through a filter that opens and closes again.
        const double cutoff = 300 + 2800 * std::sin(3.14159 * std::pow(t, 0.7));
        const auto k = static_cast<float>(1 - std::exp(-kTau * cutoff / kRate));
        low += k * (noise.Next() - low);
        band += k * (low - band);
        // The sine cannot go negative, as `t` is below 1 and 3.14159 below pi; a negative value
        // would make the power NaN.
        const double env = std::pow(std::sin(3.14159 * t), 1.5);
        w[i] = static_cast<float>((low - band * 0.6f) * env);
    }
    AddSweep(w, 0, length, [&](double t) { return 320 + 380 * t / length; },
             [&](double t) { return 0.06 * std::sin(3.14159 * t / length); }, {1.0f});
    Normalise(w, 0.45f);
    return w;
}

Wave Thunder() {
    const double length = 1.9;
    Wave w(Samples(length));
    Noise noise;
    float brown = 0, low = 0, crackLow = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const float white = noise.Next();
        // The crack: bright noise dying in a few hundredths of a second.
        crackLow += 0.2f * (white - crackLow);
        // Smoothing keeps the deep part of the noise, so the difference is the bright part.
        const double crack = (white - crackLow) * std::exp(-t / 0.045) * 0.7;
        // The rumble: deep noise with slow swells.
        brown = brown * 0.995f + white * 0.05f;
        // Two filters in a row leave mostly the deep end and a low level; the factor 9 below makes
        // up for that.
        low += 0.02f * (brown - low);
        // Two slow sines multiplied move the loudness unevenly between 0.5 and 1.
        const double swell = 0.75 + 0.25 * std::sin(kTau * 2.7 * t) * std::sin(kTau * 0.9 * t + 1);
        const double env = std::min(1.0, t / 0.06) * std::exp(-t / 0.65) * swell;
        w[i] = static_cast<float>(crack + low * 9 * env);
    }
    Normalise(w, 0.8f);
    return w;
}

Wave Success() {
    Wave w(Samples(1.1));
    const double notes[][2] = {{0.0, 1046.5}, {0.08, 1318.5}, {0.16, 1568.0}, {0.26, 2093.0}};
    for (const auto& n : notes) {
        AddTone(w, n[0], n[1], 0.5f, 0.45);
        AddTone(w, n[0], n[1] * 2.76, 0.15f, 0.12);  // the bell's inharmonic shimmer
        AddTone(w, n[0], n[1] * 5.4, 0.05f, 0.05);
    }
    Normalise(w, 0.55f);
    return w;
}

Wave Failure() {
    const double length = 0.55;
    Wave w(Samples(length));
    // Two thuds: the pitch drops from 120 towards 50 Hz, and 0.11 s later a softer one drops from
    // 84 towards 44.
    AddSweep(w, 0, length, [](double t) { return 50 + 70 * std::exp(-t / 0.08); },
             [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.13); }, {1.0f, 0.35f});
    AddSweep(w, 0.11, length - 0.11, [](double t) { return 44 + 40 * std::exp(-t / 0.08); },
             [](double t) { return 0.6 * std::min(1.0, t / 0.003) * std::exp(-t / 0.12); }, {1.0f, 0.3f});
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        low += 0.05f * (noise.Next() - low);
        w[i] += low * 1.5f * static_cast<float>(std::exp(-static_cast<double>(i) / (0.03 * kRate)));
    }
    Normalise(w, 0.7f);
    return w;
}

Wave Breakthrough() {
    const double rise = 1.2, length = 1.9;
    Wave w(Samples(length));
    // Two copies 1.2% apart beat against each other, about 2.6 times a second at 220 Hz and four
    // times as fast at 880.
    for (double detune : {0.994, 1.006}) {
        // Climbs two octaves, 220 to 880 Hz, over `rise`, then holds for 0.05 s under the start of
        // the chord.
        AddSweep(w, 0, rise + 0.05, [=](double t) { return 220 * detune * std::pow(2.0, 2 * std::min(t, rise) / rise); },
                 [=](double t) { return 0.3 * std::pow(std::min(t / rise, 1.0), 1.5); }, {1.0f, 0.3f, 0.15f});
    }
    Noise noise;
    float low = 0;
    for (std::size_t i = 0; i < Samples(rise) && i < w.size(); ++i) {
        const float white = noise.Next();
        low += 0.3f * (white - low);
        const double t = static_cast<double>(i) / kRate / rise;
        w[i] += (white - low) * static_cast<float>(0.08 * t * t);
    }
    for (double freq : {880.0, 1318.5, 1760.0}) {
        AddTone(w, rise, freq, 0.35f, 0.5);
        AddTone(w, rise, freq * 2.76, 0.08f, 0.12);
    }
    Normalise(w, 0.7f);
    return w;
}

Wave Tip() {
    Wave w(Samples(0.4));
    AddTone(w, 0, 1760, 0.5f, 0.09);
    AddTone(w, 0, 2640, 0.2f, 0.06);
    AddTone(w, 0.05, 2349.3, 0.18f, 0.07);
    Normalise(w, 0.4f);
    return w;
}

// Note 69 is 440 Hz and 12 notes make an octave: 57 gives 220, 81 gives 880.
double MidiToHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// One plucked guzheng-like string: a few slightly stretched partials (the bright ones die first), a pick's click
// and, after the attack, the player's gentle left-hand vibrato. Wraps around the loop's end.
void Pluck(Wave& loop, double start, int note, float velocity, const std::atomic<bool>& cancel) {
    constexpr int kPartials = 7;
    constexpr std::size_t kBlock = 32;
    const double freq = MidiToHz(note);
    // Low strings ring longer: 1.3 s at 440 Hz, about 2.1 s at 110.
    const double baseDecay = 1.3 * std::pow(440.0 / freq, 0.35);
    double amp[kPartials], fall[kPartials], phase[kPartials] = {}, ratio[kPartials];
    for (int k = 0; k < kPartials; ++k) {
        // Dividing by 0.588, the sine of a fifth of pi, starts partial 1 at about `velocity`.
        // Partial 5 has a still point where the string is plucked, so it comes out near 0 and is
        // skipped below.
        const int h = k + 1;
        // A string plucked a fifth of the way along, brighter than a plain /h^2 falloff (metal picks).
        amp[k] = velocity * std::fabs(std::sin(h * 3.14159 * 0.2)) / std::pow(h, 1.5) / 0.588;
        fall[k] = std::exp(-1.0 / (baseDecay / (1 + 0.9 * k) * kRate));
        // The stretch grows with the partial: the 7th lies at about 7.034 times the base
        // frequency.
        ratio[k] = h * std::sqrt(1 + 0.0002 * h * h);
    }
    const std::size_t length = Samples(4.0), begin = Samples(start), size = loop.size();
    Noise noise;
    for (std::size_t block = 0; block < length; block += kBlock) {
        // Checked every 32 samples, so a cancel takes effect quickly; `Music` then drops the
        // half-filled loop.
        if (cancel) return;
        const double t = static_cast<double>(block) / kRate;
        // No vibrato for 0.35 s, then a depth growing to 0.4% at 0.85 s.
        const double depth = 0.004 * std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
        const double bend = 1 + depth * std::sin(kTau * 5.5 * t);
        bool audible = false;
        for (int k = 0; k < kPartials; ++k) {
            if (amp[k] < 1e-5) continue;
            audible = true;
            // The pitch is fixed within a block, so sines and cosines are worked out once per
            // block and partial and rotated in between.
            const double step = kTau * freq * ratio[k] * bend / kRate;
            double c = std::cos(phase[k]), s = std::sin(phase[k]);
            const double cr = std::cos(step), sr = std::sin(step);
            for (std::size_t i = 0; i < kBlock && block + i < length; ++i) {
                // The last melody note starts at beat 23, about 15.3 s in, and rings on past 16 s
                // into the start of the loop.
                const std::size_t at = (begin + block + i) % size;
                const double attack = block + i < 90 ? static_cast<double>(block + i) / 90 : 1.0;
                loop[at] += static_cast<float>(s * amp[k] * attack);
                const double nc = c * cr - s * sr;
                s = c * sr + s * cr;
                c = nc;
                amp[k] *= fall[k];
            }
            // Carries the phase into the next block, whose slightly different pitch then joins
            // without a click.
            phase[k] = std::fmod(phase[k] + step * kBlock, kTau);
        }
        if (block < Samples(0.004)) {
            for (std::size_t i = 0; i < kBlock; ++i)
                loop[(begin + block + i) % size] += noise.Next() * 0.08f * velocity;
        }
        if (!audible) return;
    }
}

}  // namespace

// About sixteen seconds of a calm pentatonic air (C gong mode) at 90 beats a minute, looping seamlessly.
Wave Music(const std::atomic<bool>& cancel) {
    constexpr double kBeat = 60.0 / 90.0;
    Wave loop(Samples(24 * kBeat));
    struct Note {
        double beat;
        int note;
        float velocity;
    };
    const Note bass[] = {{0, 48, .7f},  {2, 55, .5f},  {4, 45, .7f},  {6, 52, .5f},  {8, 43, .7f},  {10, 50, .5f},
                         {12, 48, .7f}, {14, 55, .5f}, {16, 45, .7f}, {18, 52, .5f}, {20, 50, .6f}, {21, 57, .4f},
                         {22, 43, .6f}};
    const Note melody[] = {
        {0, 76, .8f},     {1.5, 74, .55f},  {2, 72, .65f},   {3, 69, .6f},    {3.5, 67, .5f},  {4, 69, .75f},
        {6, 72, .6f},     {6.5, 74, .55f},  {7, 76, .65f},   {8, 79, .8f},    {9, 76, .55f},   {9.5, 74, .5f},
        {10, 76, .65f},   {11, 79, .6f},    {11.5, 81, .55f}, {12, 76, .75f},  {14.75, 72, .35f}, {14.875, 74, .4f},
        {15, 76, .45f},   {15.125, 79, .5f}, {15.25, 81, .55f}, {15.375, 84, .6f}, {16, 84, .8f},  {17, 81, .55f},
        {17.5, 79, .5f},  {18, 76, .65f},   {19, 74, .55f},  {19.5, 72, .5f},  {20, 74, .7f},   {21, 76, .55f},
        {22, 69, .6f},    {22.5, 67, .5f},  {23, 72, .6f}};
    for (const Note& n : bass) Pluck(loop, n.beat * kBeat, n.note, n.velocity * 0.8f, cancel);
    for (const Note& n : melody) Pluck(loop, n.beat * kBeat, n.note, n.velocity, cancel);
    if (cancel) return {};
    // A little room: two echoes fed back around the loop, so the tail of the end rings into the start.
    const std::size_t size = loop.size();
    for (auto [delay, gain] : {std::pair{0.29, 0.27f}, std::pair{0.113, 0.16f}}) {
        const std::size_t d = Samples(delay);
        const Wave dry = loop;
        // Twice round, so the start hears the echo of the end too.
        for (std::size_t i = 0; i < 2 * size; ++i) {
            const std::size_t j = i % size;
            // Adding `size` before taking away `d` keeps the unsigned index from wrapping below 0.
            // With gain 0.27 the repeats come back at 0.27, 0.073, 0.02 and so on.
            loop[j] = dry[j] + gain * loop[(j + size - d) % size];
        }
    }
    float low = 0;
    // `low` carries over from the end of the first pass, so the second starts from the level the
    // loop ends on, which keeps the seam smooth. The treble is cut twice as a result.
    for (int pass = 0; pass < 2; ++pass)
        for (float& s : loop) s = low += 0.55f * (s - low);
    Normalise(loop, 0.6f);
    return loop;
}

std::vector<Wave> Effects() {
    // The order must match `SdlAudio::Sound`, whose values index this list.
    return {Tap(), Coin(), OpenPanel(), Thunder(), Success(), Failure(), Breakthrough(), Tip()};
}

// Mono samples at our rate to the device's 16-bit format: resampled (linearly) to its rate, copied to each channel.
std::vector<std::int16_t> ToDevice(const Wave& w, int rate, int channels) {
    // Source samples per device frame: a device at twice our rate gives 0.5, and frame 3 then
    // reads halfway between samples 1 and 2.
    const double step = static_cast<double>(kRate) / rate;
    const auto frames = static_cast<std::size_t>(static_cast<double>(w.size()) / step);
    std::vector<std::int16_t> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t i = 0; i < frames; ++i) {
        const double at = static_cast<double>(i) * step;
        const auto k = static_cast<std::size_t>(at);
        const float frac = static_cast<float>(at - static_cast<double>(k));
        // Past the last sample it blends into the first, as suits a loop.
        const float a = w[k], b = k + 1 < w.size() ? w[k + 1] : w[0];
        // Clamped before scaling, so the result stays within -32767 to 32767 and fits 16 bits.
        const auto v = static_cast<std::int16_t>(std::lround(std::clamp(a + (b - a) * frac, -1.0f, 1.0f) * 32767));
        for (int c = 0; c < channels; ++c) out[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] = v;
    }
    return out;
}


}  // namespace td::synth
