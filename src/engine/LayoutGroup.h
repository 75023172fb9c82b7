#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Scene;

enum class LayoutKind { Row, Column, Grid };

// Lays the node's active children out in a row, a column or a grid, centred in the node
// (a column starts at the top). Applied by the scene once a frame, after the frame's work.
class LayoutGroup final : public Component {
public:
    LayoutGroup() = default;
    LayoutGroup(LayoutKind k, float gap) : kind(k), spacing(gap) {}
    ~LayoutGroup() override;
    LayoutGroup(const LayoutGroup&) = delete;
    LayoutGroup& operator=(const LayoutGroup&) = delete;

    LayoutKind kind = LayoutKind::Column;
    float spacing = 8;
    float padding = 0;     // space before the first child along the main axis
    int columns = 3;       // for grids
    Vec2 cell{100, 100};   // for grids: each child is placed in a cell of this size
    bool fitContent = false;  // a column grows the node to hold all its children (scroll content)

    void Apply();

private:
    void OnAttached() override;
    Scene* scene_ = nullptr;
};

}  // namespace td
