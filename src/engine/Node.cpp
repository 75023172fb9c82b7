/*
 * Builds the widget tree: a parent owns its children through unique pointers, and a child points
 * back without owning. World centres, scales and visibility are worked out on demand by climbing
 * those back pointers, so moving a node leaves no cached value to refresh. The scene is also found
 * by climbing to the root; reparenting, showing, hiding and destroying report to it, and do
 * without when the tree has none.
 */
#include "engine/Node.h"

#include <algorithm>
#include <deque>

#include "engine/Scene.h"

namespace td {
namespace {

// The slots of the nodes alive now: a freed one is handed out again before a new one is made, so the slots stay
// as few as the nodes. Never destroyed, since nodes may outlive any static object.
struct SlotPool {
    std::vector<std::uint32_t> freed;
    std::uint32_t made = 0;
};
SlotPool& Slots() {
    static auto* pool = new SlotPool;
    return *pool;
}

std::uint32_t TakeSlot() {
    SlotPool& pool = Slots();
    // With nothing to reuse, numbers run 0, 1, 2 and so on, which keeps them dense enough to index
    // an array.
    if (pool.freed.empty()) return pool.made++;
    const std::uint32_t slot = pool.freed.back();
    pool.freed.pop_back();
    return slot;
}

}  // namespace

Node::Node(std::string name) : name_(std::move(name)), slot_(TakeSlot()) {}
Node::~Node() { Slots().freed.push_back(slot_); }

Node& Node::AddChild(std::string name) {
    children_.push_back(std::make_unique<Node>(std::move(name)));
    children_.back()->parent_ = this;
    return *children_.back();
}

// Hands ownership to the caller, so dropping the result destroys the subtree. Gives null when the
// node is not a direct child.
std::unique_ptr<Node> Node::Detach(Node& child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == &child; });
    if (it == children_.end()) return nullptr;
    // Taken out before the erase, which would otherwise destroy the child along with its list
    // entry.
    std::unique_ptr<Node> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void Node::SetParent(Node& parent) {
    // A root has no parent list holding its owning pointer, so there is nothing to move and the
    // call does nothing.
    if (parent_ == &parent || !parent_) return;
    std::unique_ptr<Node> owned = parent_->Detach(*this);
    parent.children_.push_back(std::move(owned));
    parent_ = &parent;
    // Looked up after the move, so this is the scene of the new parent's tree.
    if (Scene* scene = GetScene()) {
        scene->TreeChanged();
        scene->VisibilityChanged();
        scene->NodeShown(*this);
    }
}

void Node::SetSiblingIndex(std::size_t index) {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& c) { return c.get() == this; });
    std::unique_ptr<Node> self = std::move(*it);
    siblings.erase(it);
    // The index counts the siblings without this node, and one past the end is clamped to last.
    // With A, B, C, moving A to 1 gives B, A, C.
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(std::min(index, siblings.size())), std::move(self));
}

Node* Node::Find(std::string_view path) {
    Node* current = this;
    // Each name is searched for below the node the previous one found: "a/b" finds a under this
    // node, then b at any depth under a. An empty path gives this node itself, and a name not
    // found ends the search with null.
    while (!path.empty() && current) {
        std::size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Breadth first, so the shallowest node of that name wins.
        std::deque<Node*> queue;
        for (auto& c : current->children_) queue.push_back(c.get());
        Node* found = nullptr;
        while (!queue.empty() && !found) {
            Node* n = queue.front();
            queue.pop_front();
            // Skipped before its children are queued, so nothing beneath a node awaiting
            // destruction is found either.
            if (n->pendingDestroy_) continue;
            if (n->name_ == segment) {
                found = n;
                break;
            }
            for (auto& c : n->children_) queue.push_back(c.get());
        }
        current = found;
    }
    return current;
}

std::string Node::Path() const {
    // The root adds no name, so its own path is empty and its children's paths have no leading
    // slash.
    if (!parent_) return {};
    std::string up = parent_->Path();
    return up.empty() ? name_ : up + "/" + name_;
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::SetActive(bool active) {
    if (active == active_) return;
    active_ = active;
    Scene* scene = GetScene();
    if (!scene) return;
    scene->VisibilityChanged();
    if (active) scene->NodeShown(*this);
}

void Node::Destroy() {
    // The flag also ensures the scene is told at most once per node.
    if (pendingDestroy_) return;
    pendingDestroy_ = true;
    if (Scene* scene = GetScene()) scene->MarkForDestroy(*this);
}

Vec2 Node::WorldScale() const {
    Vec2 s{scale.x, scale.y};
    for (const Node* n = parent_; n; n = n->parent_) {
        s.x *= n->scale.x;
        s.y *= n->scale.y;
    }
    return s;
}

Vec2 Node::WorldCenter() const {
    // The root's position counts from the middle of the view, while world coordinates start at a
    // corner, hence the half size.
    if (!parent_) return {RootWidth() / 2 + position.x, RootHeight() / 2 + position.y};
    Vec2 parentCenter = parent_->WorldCenter();
    Vec2 parentScale = parent_->WorldScale();
    // The offset is scaled by the ancestors only; a node's own scale does not move its centre. A
    // parent centred at 360 with scale 2 puts a child at x 10 on 380.
    return {parentCenter.x + position.x * parentScale.x, parentCenter.y + position.y * parentScale.y};
}

Rect Node::WorldRect() const {
    Vec2 c = WorldCenter();
    Vec2 s = WorldScale();
    float w = size.x * s.x;
    float h = size.y * s.y;
    return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Node::LocalFromWorld(Vec2 world) const {
    if (!parent_) return {world.x - RootWidth() / 2, world.y - RootHeight() / 2, position.z};
    Vec2 parentCenter = parent_->WorldCenter();
    Vec2 parentScale = parent_->WorldScale();
    // A parent scaled to zero has no inverse, so its axis is treated as unscaled to avoid dividing
    // by zero.
    float sx = parentScale.x == 0 ? 1 : parentScale.x;
    float sy = parentScale.y == 0 ? 1 : parentScale.y;
    return {(world.x - parentCenter.x) / sx, (world.y - parentCenter.y) / sy, position.z};
}

void Node::FollowView(Vec2 extra) {
    // Only the change since the last call is applied, so repeating the same view size moves
    // nothing.
    const Vec2 delta{extra.x - viewExtra_.x, extra.y - viewExtra_.y};
    // A bar along an edge spans the view's width as it spanned the layout's.
    const bool spans = size.x == kLayoutWidth + viewExtra_.x;
    // Stored only after the two lines above have read the old value.
    viewExtra_ = extra;
    switch (anchor) {
    case Anchor::Centre: break;
    case Anchor::Top:
    case Anchor::Bottom:
        // Positions count from the centre, and an edge moves away from it by half the growth: 200
        // more units of height move a top node up by 100.
        position.y += (anchor == Anchor::Top ? -delta.y : delta.y) / 2;
        if (spans) size.x += delta.x;
        break;
    case Anchor::Fill:
        size.x += delta.x;
        size.y += delta.y;
        break;
    }
}

Scene* Node::GetScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return n->scene_;
}

void Node::Attach(std::unique_ptr<Component> component, const void* type) {
    component->node_ = this;
    component->type_ = type;
    // The component stays at the same heap address after its pointer moves into the list, so this
    // reference remains good.
    Component& attached = *component;
    components_.push_back({type, std::move(component)});
    // Called last, so the component already knows its node and can be found through it.
    attached.OnAttached();
}

}  // namespace td
