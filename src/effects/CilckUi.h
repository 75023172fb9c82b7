#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Node;
class Tweens;

// Makes a widget breathe to draw the eye: it grows by 0.08 over a second, shrinks back over a second, forever.
class CilckUi : public Component {
public:
    explicit CilckUi(Tweens& tweens) : tweens_(tweens) {}

    // Puts a pulse on `node`, starting from its current scale.
    static CilckUi& Attach(Node& node, Tweens& tweens);

    Vec3 v{1, 1, 1};  // the scale the pulse returns to
    static constexpr float kGrowth = 0.08f;  // added to the scale at the pulse's largest

private:
    void Pulse();
    Tweens& tweens_;
};

}  // namespace td
