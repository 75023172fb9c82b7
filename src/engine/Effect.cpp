/*
 * Runs an effect's clock and keeps its scene's live list in step with its lifetime.
 */
#include "engine/Effect.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace td {

Effect::~Effect() {
    if (scene_) scene_->ForgetEffect(*this);
}

void Effect::Play() {
    elapsed_ = 0;
    playing_ = true;
    if (!scene_)
        if (Scene* scene = GetNode().GetScene()) scene->AddLiveEffect(*this);
}

void Effect::Advance(float dt) {
    if (!playing_) return;
    elapsed_ += dt;
    if (elapsed_ < duration) return;
    if (loop) {
        // Time past the end is dropped, not carried over.
        elapsed_ = 0;
    } else {
        playing_ = false;
    }
}

}  // namespace td
