/*
 * Drops the node to 95% of its size at each showing and tweens it back over 0.3 seconds.
 */
#include "shell/PanelDH.h"

#include "engine/Node.h"
#include "engine/Tweens.h"

namespace td {

void PanelDH::OnAttached() { GetNode().scalesWhole = true; }

void PanelDH::OnShown(Tweens& tweens) {
    Node& panel = GetNode();
    // Comes first so a quick reopening does not leave an older tween fighting over the scale.
    tweens.KillTarget(panel);
    panel.scale = {0.95f, 0.95f, 1};
    tweens.Scale(panel, {1, 1, 1}, 0.3f);
}

}  // namespace td
