#include "sim/LingQiTxtMove.h"

#include "engine/Node.h"
#include "engine/Tweens.h"

namespace td {

void LingQiTxtMove::Play(Tweens& tweens) {
    Node& node = GetNode();
    pos = node.position;
    // Layout y grows downwards, so rising means a smaller y.
    tweens.LocalMoveY(node, pos.y - 30, 1).OnComplete([&node] { node.Destroy(); });
}

}  // namespace td
