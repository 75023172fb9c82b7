#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Scene;

// How a node follows a view larger than the layout (a taller phone, a wider tablet). The layout is designed at
// 720 x 1280 around the view's centre; a centred node keeps its place, a top or bottom node keeps its distance
// from that edge (and, as wide as the layout, spans the view's width), and a filling node (a screen, a full-screen
// background) grows by what the view adds.
enum class Anchor : unsigned char { Centre, Top, Bottom, Fill };
// A node as large as the whole layout is a full-screen one (a screen, a dimmer, a background): it fills the view.
inline Anchor AnchorForSize(Vec2 size) {
    return size.x == kLayoutWidth && size.y == kLayoutHeight ? Anchor::Fill : Anchor::Centre;
}

// One element of the widget tree. Its position is the offset of its centre from its parent's centre
// (x right, y down, layout units), before the parent's scale; the root's centre is the centre of the view.
class Node {
public:
    explicit Node(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& Name() const { return name_; }
    // Renames the node (a pooled list row showing another row).
    void SetName(std::string name) { name_ = std::move(name); }
    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    std::size_t ChildCount() const { return children_.size(); }
    Node* ChildAt(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }

    // Creates a child at the end of the child list (drawn above its older siblings).
    Node& AddChild(std::string name);
    // Moves this node under another parent, keeping its local position.
    void SetParent(Node& parent);
    // Moves this node to a place among its siblings (0: drawn first, beneath the others).
    void SetSiblingIndex(std::size_t index);
    // The first descendant, at any depth, found by each '/'-separated name in turn ("MainPanel/yunYuBtn").
    Node* Find(std::string_view path);
    // Path from the root's child down to this node, names joined by '/'.
    std::string Path() const;

    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    // Showing a node queues the out-of-date labels it shows for the next layout step (Scene::BuildTextMeshes).
    void SetActive(bool active);

    // Marks the node for destruction at the end of the frame; it stops taking part in input at once.
    void Destroy();
    bool PendingDestroy() const { return pendingDestroy_; }

    Vec3 position{};      // local position (centre offset from the parent's centre)
    Vec3 scale{1, 1, 1};  // local scale
    float rotation = 0;   // degrees, clockwise, drawn around the centre
    Vec2 size{};          // width and height before scale
    bool raycastTarget = false;  // takes pointer input (and hides what is under it)
    bool clipChildren = false;   // children are drawn only inside this node's rectangle
    // A button smaller than a fingertip answers taps in a larger area around it (engine/TouchArea.h); this moves
    // that area off its centre, in layout units, away from a close neighbour.
    Vec2 touchShift{};
    // The subtree mostly moves as one piece (a layer of a panned map): while it moves, a renderer may draw it from a
    // picture of its own, moved, instead of drawing every piece again.
    bool movesWhole = false;
    // For such a subtree, when what moves it knows its bounds (the map's camera): the offsets its centre may yet
    // take on screen from where it is now, in layout units. A renderer's moving picture of it can then hold all it
    // can show, and a drag to and fro never has it made again.
    std::optional<Rect> travel;
    // The subtree mostly scales as one piece (a panel's opening bounce): while its own scale is not 1, a renderer may
    // draw it from a picture of it at full size, scaled, instead of drawing every piece again at each scale.
    bool scalesWhole = false;
    Anchor anchor = Anchor::Centre;

    Vec2 WorldCenter() const;
    Vec2 WorldScale() const;
    Rect WorldRect() const;
    // The local position that puts this node's centre at a given world point (its parent's frame).
    Vec3 LocalFromWorld(Vec2 world) const;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component), ComponentType<T>());
        return ref;
    }
    // The first component of class T, or of a class derived from it. Found by the class's tag; whether a class
    // derives from T is asked once per pair of classes, so a frame never casts.
    template <class T>
    T* Get() const {
        const void* type = ComponentType<T>();
        for (const Attached& c : components_) {
            if (c.type == type) return static_cast<T*>(c.component.get());
            if constexpr (!std::is_final_v<T>)
                if (DerivesFrom<T>(*c.component)) return static_cast<T*>(c.component.get());
        }
        return nullptr;
    }

    // The components of these final classes, each the first of its class, found in one look through the node's
    // components (null for a class it does not carry): for what looks at every shown node each frame.
    template <class... T>
    void GetEach(T*&... found) const {
        static_assert((std::is_final_v<T> && ...), "a class found by its exact tag");
        ((found = nullptr), ...);
        for (const Attached& c : components_)
            ((c.type == ComponentType<T>() && !found ? (void)(found = static_cast<T*>(c.component.get())) : (void)0), ...);
    }

    Scene* GetScene() const;

    // A small number of its own among the nodes alive now, handed to another node once this one is gone: what a
    // renderer keeps about each node lives in a flat array at this index instead of a map keyed by the node.
    std::uint32_t Slot() const { return slot_; }

private:
    friend class Scene;
    template <class T>
    static bool DerivesFrom(const Component& c) {
        static std::vector<std::pair<const void*, bool>> known;  // by the exact class of a component
        for (const auto& [type, derives] : known)
            if (type == c.type_) return derives;
        const bool derives = dynamic_cast<const T*>(&c) != nullptr;
        known.emplace_back(c.type_, derives);
        return derives;
    }
    void Attach(std::unique_ptr<Component> component, const void* type);
    std::unique_ptr<Node> Detach(Node& child);
    // Moves or grows this node by its anchor for a view that exceeds the layout by `extra` (Scene::SetViewSize).
    void FollowView(Vec2 extra);
    // A scene's root is as large as its view; a node outside any scene stands in a layout-sized one.
    float RootWidth() const { return scene_ ? size.x : kLayoutWidth; }
    float RootHeight() const { return scene_ ? size.y : kLayoutHeight; }

    std::string name_;
    std::uint32_t slot_;
    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on the root only
    Vec2 viewExtra_{};        // the view's excess over the layout this node's anchor has followed so far
    bool active_ = true;
    bool pendingDestroy_ = false;
    std::vector<std::unique_ptr<Node>> children_;
    // Each with its class's tag beside it, so a look for a class reads only this list, not every component.
    struct Attached {
        const void* type;
        std::unique_ptr<Component> component;
    };
    std::vector<Attached> components_;
};

}  // namespace td
