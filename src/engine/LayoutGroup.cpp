#include "engine/LayoutGroup.h"

#include <vector>

#include "engine/Node.h"

namespace td {

void LayoutGroup::Apply() {
    Node& node = GetNode();
    std::vector<Node*> items;
    for (const auto& child : node.Children())
        if (child->ActiveSelf() && !child->PendingDestroy()) items.push_back(child.get());
    if (items.empty()) return;

    switch (kind) {
    case LayoutKind::Row: {
        float total = -spacing;
        for (Node* n : items) total += n->size.x * n->scale.x + spacing;
        float x = -total / 2;
        for (Node* n : items) {
            float w = n->size.x * n->scale.x;
            n->position.x = x + w / 2;
            n->position.y = 0;
            x += w + spacing;
        }
        break;
    }
    case LayoutKind::Column: {
        float total = padding * 2 - spacing;
        for (Node* n : items) total += n->size.y * n->scale.y + spacing;
        if (fitContent && total > node.size.y) node.size.y = total;
        float y = -node.size.y / 2 + padding;
        for (Node* n : items) {
            float h = n->size.y * n->scale.y;
            n->position.x = 0;
            n->position.y = y + h / 2;
            y += h + spacing;
        }
        break;
    }
    case LayoutKind::Grid: {
        int cols = columns > 0 ? columns : 1;
        int rows = static_cast<int>((items.size() + static_cast<std::size_t>(cols) - 1) / static_cast<std::size_t>(cols));
        float width = static_cast<float>(cols) * cell.x + static_cast<float>(cols - 1) * spacing;
        float height = static_cast<float>(rows) * cell.y + static_cast<float>(rows - 1) * spacing + padding * 2;
        if (fitContent && height > node.size.y) node.size.y = height;
        for (std::size_t i = 0; i < items.size(); ++i) {
            int col = static_cast<int>(i) % cols;
            int row = static_cast<int>(i) / cols;
            items[i]->position.x = -width / 2 + cell.x / 2 + static_cast<float>(col) * (cell.x + spacing);
            items[i]->position.y =
                -node.size.y / 2 + padding + cell.y / 2 + static_cast<float>(row) * (cell.y + spacing);
        }
        break;
    }
    }
}

}  // namespace td
