#include "effects/CilckUi.h"

#include "engine/Node.h"
#include "engine/Tweens.h"

namespace td {

CilckUi& CilckUi::Attach(Node& node, Tweens& tweens) {
    CilckUi& pulse = node.Add<CilckUi>(tweens);
    pulse.v = node.scale;
    pulse.Pulse();
    return pulse;
}

// One tween that goes up and back again forever, so a pulse allocates nothing after it starts; it dies with the node.
void CilckUi::Pulse() {
    tweens_.Scale(GetNode(), {v.x + kGrowth, v.y + kGrowth, v.z}, 1).SetEase(Ease::OutQuad).PingPong();
}

}  // namespace td
