#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/InputEvent.h"
#include "engine/Node.h"
#include "engine/PressedLook.h"
#include "engine/Text.h"

namespace td {

class Effect;
class FrameComponent;
class LayoutGroup;
class ScrollList;
class TextLayouter;

// The widget tree with its input routing and deferred destruction.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Node& Root() { return *root_; }
    // The view the layout is shown in, in layout units: 720 x 1280 unless the front end says otherwise (every
    // screenshot is), taller for a tall phone, wider for a tablet. The root takes its size and every anchored node
    // in the tree follows it (Node::anchor); nodes made later follow at the next call.
    void SetViewSize(Vec2 view);
    Vec2 ViewSize() const { return root_->size; }
    Node* Find(std::string_view path) { return root_->Find(path); }
    template <class T>
    T* Find(std::string_view path) {
        Node* n = Find(path);
        return n ? n->Get<T>() : nullptr;
    }

    // Input is queued by the front end (or a script) and routed once per frame.
    void Queue(const InputEvent& event) { queue_.push_back(event); }
    void RouteInput();
    // Keys pressed during this frame's routing ('o' for the O key).
    bool KeyDown(int key) const { return keysDown_.count(key) > 0; }
    // What the back key does: taps the top-most close button (Button::closesOnBack) if a player could tap it
    // there, so the screen closes through its own close path. Nothing is closed when none is in reach, such as on
    // a bare main screen or under a pop-up that has no close. Returns whether a close button was tapped.
    bool Back();
    // Whether the pointer is held down (a press not yet released), and how many events have been routed so far:
    // what a front end reads to tell a player at the game from an idle screen.
    bool PointerHeld() const { return pointerHeld_; }
    std::uint64_t InputRouted() const { return inputRouted_; }
    // The widget shown as held (its pictures darkened), or null.
    Node* Held() const { return look_.Held(); }

    // Hears every tap on a button or toggle that is not interactable, with the reason the button gives (empty
    // when it has none): the game answers it with a sound and a tip.
    using RefusalListener = std::function<void(const std::string& reason)>;
    void OnRefusedTap(RefusalListener listener) { refusalListeners_.push_back(std::move(listener)); }

    // The top-most visible node under a point that takes pointer input, or null.
    Node* HitTest(Vec2 point);
    // Runs the layout groups and scroll lists of every shown node: a step of the frame, after the per-frame work,
    // so that input, drawing and whatever reads positions between frames see the tree as it stands.
    void ApplyLayouts();
    // The font side of text, set by a front end that draws (null: none, and labels keep no meshes). With one,
    // the layout step also builds the glyph meshes of shown labels whose text or width changed, so drawing only
    // reads the tree. Handing over another layouter lays every label out again with it (a new scene, after an
    // import, is handed the front end's one this way); the shown ones are built at once.
    void SetTextLayouter(TextLayouter* layouter);
    TextLayouter* GetTextLayouter() const { return textLayouter_; }
    // Builds the glyph meshes of the queued labels that are shown and out of date (part of ApplyLayouts).
    //
    // Meshes follow a queue of what changed, so a still frame looks at no label at all. A label joins it when its
    // text, size, colour, alignment or modifier changes (Text's setters, SetVerticesDirty), when its node or an
    // ancestor is shown again (Node::SetActive, Node::SetParent), when the view's growth widens it
    // (SetViewSize), and when its mesh is dropped (InvalidateTextMeshes, SetTextLayouter). A queued label that is
    // hidden when the queue is built leaves it; showing it queues it again. A node width written directly after
    // its label was laid out calls for Text::SetVerticesDirty.
    void BuildTextMeshes();
    // Every label's mesh is out of date and is laid out again: the shown ones at the next layout step, the others
    // when they are shown. For a layouter whose glyphs changed without a change of layouter (a new pixel scale).
    void InvalidateTextMeshes();
    // The labels waiting for the next layout step (a still frame has none).
    std::size_t QueuedTexts() const;
    // Advances the effects that are playing on shown nodes.
    void AdvanceEffects(float dt);
    // Runs the frame components of shown nodes, in the order they were attached.
    void TickComponents(float dt);

    // Hears every pointer event (press, move, release) with its point, before it is routed to a widget,
    // whatever lies under it: for things that follow the pointer itself, such as a camera.
    using PointerObserver = std::function<void(InputKind kind, Vec2 point)>;
    void ObservePointer(PointerObserver observer) { observers_.push_back(std::move(observer)); }

    // Called when a node and its subtree leave the tree, so tweens and delayed calls on them die too.
    using DestroyListener = std::function<void(const Node&)>;
    void OnDestroy(DestroyListener listener) { destroyListeners_.push_back(std::move(listener)); }
    void FlushDestroyed();

    // Visits every active, visible node in drawing order (parents before children, older siblings first).
    template <class F>
    void VisitVisible(F&& visit) {
        VisitShown(*root_, visit);
    }

    // What takes part in every frame registers here and leaves when it stops or its node goes, so a frame's cost
    // follows what is live, not the size of the tree.
    void AddLiveEffect(Effect& effect);
    void ForgetEffect(Effect& effect);
    void AddLayout(LayoutGroup& layout);
    void ForgetLayout(LayoutGroup& layout);
    void AddScrollList(ScrollList& list);
    void ForgetScrollList(ScrollList& list);
    void AddFrameComponent(FrameComponent& component) { frameComponents_.push_back(&component); }
    void ForgetFrameComponent(FrameComponent& component);
    // A node moved to another parent: the order in which layouts run (deepest first) is found again.
    void TreeChanged() { layoutsSorted_ = false; }
    std::size_t LiveEffects() const { return effects_.size(); }

private:
    friend class Node;
    friend class Text;
    void QueueText(Text& text);
    void ForgetText(Text& text) { textQueue_[text.queueSlot_] = nullptr; }
    // A node was shown (or moved): queues the labels in its shown part whose meshes are out of date.
    void NodeShown(Node& node);
    void QueueStaleTexts(Node& node);
    void ClearTextQueue();
    void MarkForDestroy(Node& node) {
        doomed_.push_back(&node);
        ++visibilityChanges_;
    }
    void VisibilityChanged() { ++visibilityChanges_; }
    void NotifyDestroyed(const Node& node);
    void PointerDown(Vec2 point);
    void PointerMove(Vec2 point);
    void PointerUp(Vec2 point);
    // Taps the button or toggle that `pressed` lies in; a refused tap goes to the refusal listeners.
    void Tap(Node& pressed);
    void Refused(const std::string& reason);
    void SortLayouts();
    static bool HasDoomedAncestor(const Node& node);
    static void DropDoomedChildren(Node& parent);

    template <class F>
    static void VisitShown(Node& node, F& visit) {
        if (!node.ActiveSelf() || node.PendingDestroy()) return;
        visit(node);
        for (const auto& child : node.Children()) VisitShown(*child, visit);
    }

    std::unique_ptr<Node> root_;
    std::vector<InputEvent> queue_;
    std::vector<InputEvent> routing_;  // the events being routed (kept, so routing allocates nothing)
    std::set<int> keysDown_;
    std::vector<Node*> doomed_;
    std::vector<Node*> flushing_, tops_;  // kept, so destroying allocates nothing once they have grown
    std::vector<DestroyListener> destroyListeners_;
    std::vector<PointerObserver> observers_;
    std::vector<RefusalListener> refusalListeners_;
    PressedLook look_;

    std::vector<Effect*> effects_;  // played, until they stop
    // Whether a node is shown, as last found, and the visibility change it was found after: a still frame asks
    // again only once something was shown, hidden, moved or destroyed.
    struct ShownCache {
        std::uint64_t at = 0;
        bool shown = false;
    };
    bool CachedShown(const Node& node, ShownCache& cache) const;
    struct LayoutEntry {
        LayoutGroup* layout;
        int depth;
        std::uint64_t order;  // of registration
        ShownCache shown{};
    };
    std::vector<LayoutEntry> layouts_;
    struct ScrollEntry {
        ScrollList* list;
        ShownCache shown{};
    };
    std::vector<ScrollEntry> scrollLists_;
    std::uint64_t visibilityChanges_ = 1;  // grows at each show, hide, move or destruction of a node
    std::vector<FrameComponent*> frameComponents_;
    std::uint64_t layoutOrder_ = 0;
    TextLayouter* textLayouter_ = nullptr;
    std::vector<Text*> textQueue_;  // labels to look at in the next layout step; a destroyed one leaves a null
    bool layoutsSorted_ = true;

    // The pointer's current press.
    Node* pressed_ = nullptr;     // node hit by the press
    Node* dragTarget_ = nullptr;  // ancestor of the pressed node that takes drags
    Vec2 pressPoint_{};
    Vec2 lastPoint_{};
    bool dragging_ = false;
    bool pointerHeld_ = false;
    std::uint64_t inputRouted_ = 0;
};

}  // namespace td
