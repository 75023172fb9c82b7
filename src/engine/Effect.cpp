#include "engine/Effect.h"

namespace td {

void Effect::Advance(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ < duration) return;
    if (loop) {
        elapsed_ = 0;
    } else {
        playing_ = false;
    }
}

}  // namespace td
