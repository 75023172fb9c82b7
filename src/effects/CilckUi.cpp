#include "effects/CilckUi.h"

#include "engine/Node.h"
#include "engine/Tweens.h"

namespace td {

CilckUi& CilckUi::Attach(Node& node, Tweens& tweens) {
    CilckUi& pulse = node.Add<CilckUi>(tweens);
    pulse.v = node.scale;
    pulse.Grow();
    return pulse;
}

// The tweens die with the node (and their callbacks with them), so the loop never outlives its widget.
void CilckUi::Grow() {
    tweens_.Scale(GetNode(), {v.x + 0.08f, v.y + 0.08f, v.z}, 1).SetEase(Ease::OutQuad).OnComplete([this] { Shrink(); });
}

void CilckUi::Shrink() { tweens_.Scale(GetNode(), v, 1).SetEase(Ease::OutQuad).OnComplete([this] { Grow(); }); }

}  // namespace td
