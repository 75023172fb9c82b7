#pragma once

namespace td {

class Node;

// Something a node carries: a text, an image, a button... A component belongs to exactly one node.
class Component {
public:
    virtual ~Component() = default;
    Node& GetNode() const { return *node_; }

private:
    friend class Node;
    Node* node_ = nullptr;
};

}  // namespace td
