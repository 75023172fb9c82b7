#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Scene;

enum class EffectStyle { Sparkle, Burst, Ripple };

// A visual stand-in for a particle effect: when played, the renderer draws it for `duration` seconds.
// A playing effect is on its scene's list of live effects, so a frame advances only what plays.
class Effect final : public Component {
public:
    Effect() = default;
    Effect(EffectStyle s, Color c, float seconds) : style(s), color(c), duration(seconds) {}
    ~Effect() override;
    Effect(const Effect&) = delete;
    Effect& operator=(const Effect&) = delete;

    EffectStyle style = EffectStyle::Sparkle;
    Color color{255, 220, 120, 255};
    float duration = 1;
    bool loop = false;

    // Starts from the beginning; the scene advances it each frame while its node is shown.
    void Play();
    void Stop() { playing_ = false; }
    bool Playing() const { return playing_; }
    float Elapsed() const { return elapsed_; }
    void Advance(float dt);

private:
    friend class Scene;
    float elapsed_ = 0;
    bool playing_ = false;
    Scene* scene_ = nullptr;  // the scene whose live list holds it
};

}  // namespace td
