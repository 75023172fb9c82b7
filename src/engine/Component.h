#pragma once

namespace td {

class Node;

// Something a node carries: a text, an image, a button... A component belongs to exactly one node.
class Component {
public:
    virtual ~Component() = default;
    Node& GetNode() const { return *node_; }

protected:
    // Called once the component sits on its node (GetNode() works from here on).
    virtual void OnAttached() {}
    bool Attached() const { return node_ != nullptr; }

private:
    friend class Node;
    Node* node_ = nullptr;
    const void* type_ = nullptr;  // the exact class it was added as (see Node::Get)
};

// A tag unique to each component class, for a lookup by exact class without dynamic_cast.
template <class T>
const void* ComponentType() {
    static constexpr char tag = 0;
    return &tag;
}

}  // namespace td
