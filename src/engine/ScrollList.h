#pragma once
#include "engine/Component.h"

namespace td {

class Node;
class Scene;

// A vertical list that scrolls by drag: the node clips, its child "Content" holds the entries in a column.
class ScrollList final : public Component {
public:
    ScrollList() = default;
    ~ScrollList() override;
    ScrollList(const ScrollList&) = delete;
    ScrollList& operator=(const ScrollList&) = delete;

    // Turns `node` into a scroll list and returns its content node.
    static Node& Make(Node& node, float spacing = 10);

    Node& Content() const;
    // Moves the content by a drag's vertical movement, kept inside the list's bounds.
    void Scroll(float dy);
    void ScrollToTop();
    float Offset() const { return offset_; }

private:
    void OnAttached() override;
    float offset_ = 0;
    Node* content_ = nullptr;
    Scene* scene_ = nullptr;
};

}  // namespace td
