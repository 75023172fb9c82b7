/*
 * Remembers the scene found on attachment, so the destructor leaves that same scene, or does
 * nothing without one.
 */
#include "engine/FrameComponent.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace td {

FrameComponent::~FrameComponent() {
    if (scene_) scene_->ForgetFrameComponent(*this);
}

void FrameComponent::OnAttached() {
    scene_ = GetNode().GetScene();
    if (scene_) scene_->AddFrameComponent(*this);
}

}  // namespace td
