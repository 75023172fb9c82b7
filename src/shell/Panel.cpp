/*
 * Restarts the bounce on the root's direct children, then the root; deeper nodes are not searched.
 */
#include "shell/Panel.h"

#include "shell/PanelDH.h"

namespace td {

void Panel::PlayOpening() {
    for (const auto& child : Root().Children())
        if (auto* bounce = child->Get<PanelDH>()) bounce->OnShown(ctx_.tweens);
    if (auto* bounce = Root().Get<PanelDH>()) bounce->OnShown(ctx_.tweens);
}

}  // namespace td
