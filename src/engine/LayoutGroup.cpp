/*
 * Places a node's children by writing their positions, measured from the node's centre. A group
 * registers with its scene when attached and withdraws when destroyed, so that the scene can drop
 * its reference. Apply counts the children that take part, then walks them again to place them,
 * changing no child's size.
 */
#include "engine/LayoutGroup.h"

#include "engine/Node.h"
#include "engine/Scene.h"

namespace td {

LayoutGroup::~LayoutGroup() {
    if (scene_) scene_->ForgetLayout(*this);
}

void LayoutGroup::OnAttached() {
    scene_ = GetNode().GetScene();
    if (scene_) scene_->AddLayout(*this);
}

namespace {

bool Laid(const Node& child) { return child.ActiveSelf() && !child.PendingDestroy(); }

// The children a layout places, in order, without building a list of them.
template <class F>
void ForEachLaid(const Node& node, F&& f) {
    for (const auto& child : node.Children())
        if (Laid(*child)) f(*child);
}

}  // namespace

void LayoutGroup::Apply() {
    Node& node = GetNode();
    std::size_t count = 0;
    ForEachLaid(node, [&](Node&) { ++count; });
    if (count == 0) return;

    switch (kind) {
    case LayoutKind::Row: {
        // Starting at minus one gap cancels the one added after the last child. Widths 100 and 50
        // with spacing 10 total 160, so x starts at -80 and the centres land at -30 and 55.
        float total = -spacing;
        ForEachLaid(node, [&](Node& n) { total += n.size.x * n.scale.x + spacing; });
        float x = -total / 2;
        ForEachLaid(node, [&](Node& n) {
            float w = n.size.x * n.scale.x;
            n.position.x = x + w / 2;
            n.position.y = 0;
            x += w + spacing;
        });
        break;
    }
    case LayoutKind::Column: {
        float total = padding * 2 - spacing;
        ForEachLaid(node, [&](Node& n) { total += n.size.y * n.scale.y + spacing; });
        // Must come before y is worked out, or the column would start at the top edge of the old
        // height. The node is never shrunk here.
        if (fitContent && total > node.size.y) node.size.y = total;
        float y = -node.size.y / 2 + padding;
        ForEachLaid(node, [&](Node& n) {
            float h = n.size.y * n.scale.y;
            n.position.x = 0;
            n.position.y = y + h / 2;
            y += h + spacing;
        });
        break;
    }
    case LayoutKind::Grid: {
        int cols = columns > 0 ? columns : 1;
        // Rounds up: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
        int rows = static_cast<int>((count + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
        float width = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing;
        float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing + padding * 2;
        if (fitContent && height > node.size.y) node.size.y = height;
        int i = 0;
        ForEachLaid(node, [&](Node& n) {
            int col = i % cols;
            int row = i / cols;
            n.position.x = -width / 2 + cell.x / 2 + static_cast<float>(col) * (cell.x + spacing);
            n.position.y = -node.size.y / 2 + padding + cell.y / 2 + static_cast<float>(row) * (cell.y + spacing);
            ++i;
        });
        break;
    }
    }
}

}  // namespace td
