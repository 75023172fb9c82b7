#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

enum class EffectStyle { Sparkle, Burst, Ripple };

// A visual stand-in for a particle effect: when played, the renderer draws it for `duration` seconds.
class Effect : public Component {
public:
    Effect() = default;
    Effect(EffectStyle s, Color c, float seconds) : style(s), color(c), duration(seconds) {}

    EffectStyle style = EffectStyle::Sparkle;
    Color color{255, 220, 120, 255};
    float duration = 1;
    bool loop = false;

    void Play() { elapsed_ = 0; playing_ = true; }
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    float Elapsed() const { return elapsed_; }
    void Advance(float dt);

private:
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace td
