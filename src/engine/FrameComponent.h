#pragma once
#include "engine/Component.h"

namespace td {

class Scene;

// A component that works every frame while its node is shown (the camera that follows drags). It joins its
// scene's list when it is attached and leaves it when it is destroyed, so the frame walks only such components.
class FrameComponent : public Component {
public:
    FrameComponent() = default;
    ~FrameComponent() override;
    FrameComponent(const FrameComponent&) = delete;
    FrameComponent& operator=(const FrameComponent&) = delete;

    // Once a frame, in the frame's per-frame step, while the node is shown.
    virtual void Tick(float dt) = 0;

protected:
    void OnAttached() override;

private:
    Scene* scene_ = nullptr;
};

}  // namespace td
