#include "engine/Scene.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/FrameComponent.h"
#include "engine/LayoutGroup.h"
#include "engine/PointerEvents.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/TouchArea.h"

namespace td {
namespace {

// A press that moves further than this is a drag, not a tap.
constexpr float kDragThreshold = 12;

bool IsAncestorOrSelf(const Node* ancestor, const Node* node) {
    for (const Node* n = node; n; n = n->Parent())
        if (n == ancestor) return true;
    return false;
}

// The button or toggle a pressed node belongs to: the nearest one on its way up.
Node* TappableOf(Node* node) {
    for (Node* n = node; n; n = n->Parent())
        if (n->Get<Button>() || n->Get<Toggle>()) return n;
    return nullptr;
}

bool Interactable(const Node& widget) {
    if (auto* button = widget.Get<Button>()) return button->interactable;
    if (auto* toggle = widget.Get<Toggle>()) return toggle->interactable;
    return false;
}

template <class F>
void VisitSubtree(Node& node, const F& visit) {
    visit(node);
    for (const auto& child : node.Children()) VisitSubtree(*child, visit);
}

}  // namespace

Scene::Scene() : root_(std::make_unique<Node>("Root")) {
    root_->scene_ = this;
    root_->size = {kLayoutWidth, kLayoutHeight};
}

void Scene::SetViewSize(Vec2 view) {
    root_->size = view;
    const Vec2 extra{view.x - kLayoutWidth, view.y - kLayoutHeight};
    struct Follow {
        Vec2 extra;
        void operator()(Node& node) const {
            const float width = node.size.x;
            node.FollowView(extra);
            if (Text* text = node.size.x != width ? node.Get<Text>() : nullptr) text->Queue();
            for (const auto& child : node.Children()) (*this)(*child);
        }
    };
    for (const auto& child : root_->Children()) Follow{extra}(*child);
}

// Destroys the tree first, while the lists its components leave are still there.
Scene::~Scene() { root_.reset(); }

Node* Scene::HitTest(Vec2 point) {
    // Later in drawing order is on top; a clipping parent hides what lies outside it. A button answers in its touch
    // area, which may be larger than its picture.
    struct Walk {
        Vec2 point;
        Node* hit = nullptr;
        void operator()(Node& node, bool inside) {
            if (!node.ActiveSelf() || node.PendingDestroy()) return;
            const bool contains = node.WorldRect().Contains(point);
            if (node.clipChildren && !contains) inside = false;
            if (inside && node.raycastTarget && (contains || TouchRect(node).Contains(point))) hit = &node;
            for (const auto& child : node.Children()) (*this)(*child, inside);
        }
    } walk{point};
    walk(*root_, true);
    return walk.hit;
}

namespace {

// Active up to the root and not on its way out.
bool Shown(const Node& node) {
    for (const Node* n = &node; n; n = n->Parent())
        if (!n->ActiveSelf() || n->PendingDestroy()) return false;
    return true;
}

int Depth(const Node& node) {
    int depth = 0;
    for (const Node* n = node.Parent(); n; n = n->Parent()) ++depth;
    return depth;
}

template <class T>
void EraseOne(std::vector<T>& list, const T& value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it != list.end()) list.erase(it);
}

}  // namespace

void Scene::AddLiveEffect(Effect& effect) {
    effect.scene_ = this;
    effects_.push_back(&effect);
}

void Scene::ForgetEffect(Effect& effect) {
    EraseOne(effects_, &effect);
    effect.scene_ = nullptr;
}

void Scene::AddLayout(LayoutGroup& layout) {
    layouts_.push_back({&layout, 0, layoutOrder_++});
    layoutsSorted_ = false;
}

void Scene::ForgetLayout(LayoutGroup& layout) {
    std::erase_if(layouts_, [&](const LayoutEntry& e) { return e.layout == &layout; });
}

void Scene::AddScrollList(ScrollList& list) { scrollLists_.push_back({&list}); }

void Scene::ForgetScrollList(ScrollList& list) {
    std::erase_if(scrollLists_, [&](const ScrollEntry& e) { return e.list == &list; });
}

bool Scene::CachedShown(const Node& node, ShownCache& cache) const {
    if (cache.at != visibilityChanges_) {
        cache.shown = Shown(node);
        cache.at = visibilityChanges_;
    }
    return cache.shown;
}

void Scene::ForgetFrameComponent(FrameComponent& component) {
    // Nulled rather than erased: it may leave while the list is being run.
    std::replace(frameComponents_.begin(), frameComponents_.end(), &component, static_cast<FrameComponent*>(nullptr));
}

void Scene::TickComponents(float dt) {
    // Those attached while the list runs start on the next frame.
    const std::size_t count = frameComponents_.size();
    for (std::size_t i = 0; i < count; ++i) {
        FrameComponent* c = frameComponents_[i];
        if (c && Shown(c->GetNode())) c->Tick(dt);
    }
    std::erase(frameComponents_, nullptr);
}

void Scene::SortLayouts() {
    // The deepest first: a column that grows to hold its children has them laid out before it is placed itself.
    for (LayoutEntry& e : layouts_) e.depth = Depth(e.layout->GetNode());
    std::sort(layouts_.begin(), layouts_.end(), [](const LayoutEntry& a, const LayoutEntry& b) {
        return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
    });
    layoutsSorted_ = true;
}

void Scene::ApplyLayouts() {
    if (!layoutsSorted_) SortLayouts();
    for (LayoutEntry& e : layouts_)
        if (CachedShown(e.layout->GetNode(), e.shown)) e.layout->Apply();
    // Lists last: they keep their content inside the size its column has just grown to.
    for (ScrollEntry& e : scrollLists_)
        if (CachedShown(e.list->GetNode(), e.shown)) e.list->Scroll(0);
    BuildTextMeshes();
}

void Scene::SetTextLayouter(TextLayouter* layouter) {
    if (layouter == textLayouter_) return;
    ClearTextQueue();
    textLayouter_ = layouter;
    if (!layouter) return;
    InvalidateTextMeshes();
    BuildTextMeshes();
}

void Scene::InvalidateTextMeshes() {
    VisitSubtree(*root_, [](Node& node) {
        if (Text* text = node.Get<Text>()) text->SetVerticesDirty();
    });
}

void Scene::QueueText(Text& text) {
    if (!textLayouter_) return;  // SetTextLayouter queues every label
    text.queuedIn_ = this;
    text.queueSlot_ = textQueue_.size();
    textQueue_.push_back(&text);
}

std::size_t Scene::QueuedTexts() const {
    return static_cast<std::size_t>(std::count_if(textQueue_.begin(), textQueue_.end(), [](Text* t) { return t; }));
}

void Scene::ClearTextQueue() {
    for (Text* text : textQueue_)
        if (text) text->queuedIn_ = nullptr;
    textQueue_.clear();
}

void Scene::NodeShown(Node& node) {
    if (textLayouter_ && Shown(node)) QueueStaleTexts(node);
}

void Scene::QueueStaleTexts(Node& node) {
    if (!node.ActiveSelf() || node.PendingDestroy()) return;
    if (Text* text = node.Get<Text>(); text && !text->MeshCurrent(node.size.x)) text->Queue();
    for (const auto& child : node.Children()) QueueStaleTexts(*child);
}

void Scene::BuildTextMeshes() {
    if (!textLayouter_) return;
    // What a modifier queues while the queue is built is built too.
    for (std::size_t i = 0; i < textQueue_.size(); ++i) {
        Text* text = textQueue_[i];
        if (!text) continue;
        text->queuedIn_ = nullptr;
        Node& node = text->GetNode();
        if (!text->GetText().empty() && !text->MeshCurrent(node.size.x) && Shown(node))
            text->RebuildMesh(*textLayouter_, node.size.x);
    }
    textQueue_.clear();
}

void Scene::AdvanceEffects(float dt) {
    // An effect that stopped leaves the list; one on a hidden node waits there, paused.
    for (std::size_t i = 0; i < effects_.size();) {
        Effect& effect = *effects_[i];
        if (!effect.Playing()) {
            effect.scene_ = nullptr;
            effects_[i] = effects_.back();
            effects_.pop_back();
            continue;
        }
        if (Shown(effect.GetNode())) effect.Advance(dt);
        ++i;
    }
}

void Scene::RouteInput() {
    keysDown_.clear();
    routing_.swap(queue_);  // what routing queues waits for the next frame
    for (const InputEvent& e : routing_) {
        if (e.kind != InputKind::Key)
            for (auto& observe : observers_) observe(e.kind, e.point);
        switch (e.kind) {
        case InputKind::PointerDown: PointerDown(e.point); break;
        case InputKind::PointerMove: PointerMove(e.point); break;
        case InputKind::PointerUp: PointerUp(e.point); break;
        case InputKind::Key:
            keysDown_.insert(e.key);
            if (e.key == kKeyBack) Back();
            break;
        }
    }
    inputRouted_ += routing_.size();
    routing_.clear();
}

void Scene::PointerDown(Vec2 point) {
    pointerHeld_ = true;
    pressed_ = HitTest(point);
    pressPoint_ = lastPoint_ = point;
    dragging_ = false;
    dragTarget_ = nullptr;
    look_.Release();
    if (Node* widget = TappableOf(pressed_); widget && Interactable(*widget)) look_.Press(*widget);
    for (Node* n = pressed_; n; n = n->Parent()) {
        auto* events = n->Get<PointerEvents>();
        if (events && events->onDrag) {
            dragTarget_ = n;
            break;
        }
    }
    for (Node* n = pressed_; n; n = n->Parent()) {
        auto* events = n->Get<PointerEvents>();
        if (events && events->onDown) {
            events->onDown(point);
            break;
        }
    }
}

void Scene::PointerMove(Vec2 point) {
    if (!pressed_ && !dragTarget_) return;
    // A held button lets go once the pointer leaves it or the press turns into a drag: no tap will follow.
    if (Node* held = look_.Held(); held && !TouchRect(*held).Contains(point)) look_.Release();
    if (!dragging_ && (point - pressPoint_).Length() > kDragThreshold) {
        dragging_ = true;
        look_.Release();
        if (dragTarget_) {
            auto* events = dragTarget_->Get<PointerEvents>();
            if (events->onBeginDrag) events->onBeginDrag(pressPoint_);
        }
    }
    if (!dragging_) return;  // until the drag begins, its first movement is measured from the press
    if (dragTarget_) {
        auto* events = dragTarget_->Get<PointerEvents>();
        if (events && events->onDrag) events->onDrag(point - lastPoint_);
    }
    lastPoint_ = point;
}

void Scene::PointerUp(Vec2 point) {
    look_.Release();
    Node* pressed = pressed_;
    if (dragging_ && dragTarget_) {
        auto* events = dragTarget_->Get<PointerEvents>();
        if (events && events->onEndDrag) events->onEndDrag(point);
    }
    bool wasDrag = dragging_;
    pointerHeld_ = false;
    pressed_ = dragTarget_ = nullptr;
    dragging_ = false;
    if (!pressed) return;
    for (Node* n = pressed; n; n = n->Parent()) {
        auto* events = n->Get<PointerEvents>();
        if (events && events->onUp) {
            events->onUp(point);
            break;
        }
    }
    if (wasDrag) return;
    // A tap: the widget under the release must be the pressed one (or inside it).
    Node* released = HitTest(point);
    if (!released || !IsAncestorOrSelf(pressed, released)) {
        if (released != pressed && !IsAncestorOrSelf(released, pressed)) return;
    }
    Tap(*pressed);
}

void Scene::Tap(Node& pressed) {
    Node* widget = TappableOf(&pressed);
    if (!widget) return;
    if (auto* button = widget->Get<Button>()) {
        if (!button->Click()) Refused(button->Refusal());
    } else if (auto* toggle = widget->Get<Toggle>()) {
        if (!toggle->Click()) Refused({});
    }
}

void Scene::Refused(const std::string& reason) {
    for (auto& listener : refusalListeners_) listener(reason);
}

bool Scene::Back() {
    Node* top = nullptr;
    VisitVisible([&top](Node& node) {
        if (auto* button = node.Get<Button>(); button && button->closesOnBack) top = &node;
    });
    if (!top) return false;
    // Only a close button a player could tap: a pop-up above it without a close of its own keeps it covered.
    Node* hit = HitTest(top->WorldRect().Center());
    if (!hit || !IsAncestorOrSelf(top, hit)) return false;
    Tap(*top);
    return true;
}

void Scene::NotifyDestroyed(const Node& node) {
    // A held button, or a part of it, leaves the tree: its pictures get their colours back while they still exist.
    if (Node* held = look_.Held(); held && (IsAncestorOrSelf(&node, held) || IsAncestorOrSelf(held, &node)))
        look_.Release();
    VisitSubtree(const_cast<Node&>(node), [this](Node& n) {
        if (pressed_ == &n) pressed_ = nullptr;
        if (dragTarget_ == &n) dragTarget_ = nullptr;
        for (auto& listener : destroyListeners_) listener(n);
    });
}

void Scene::FlushDestroyed() {
    while (!doomed_.empty()) {
        flushing_.swap(doomed_);  // what the listeners destroy goes round again
        // A doomed node inside another doomed subtree goes with its ancestor. Every doomed node is marked, so a
        // node's own ancestors tell, and a frame that destroys thousands of nodes costs no more than their depth.
        tops_.clear();
        for (Node* n : flushing_)
            if (!HasDoomedAncestor(*n)) tops_.push_back(n);
        flushing_.clear();
        for (Node* n : tops_) NotifyDestroyed(*n);
        // Each parent then drops all its doomed children in one pass (the unique_ptrs die there).
        for (Node* n : tops_)
            if (n->Parent()) flushing_.push_back(n->Parent());
        std::sort(flushing_.begin(), flushing_.end());
        flushing_.erase(std::unique(flushing_.begin(), flushing_.end()), flushing_.end());
        for (Node* parent : flushing_) DropDoomedChildren(*parent);
        flushing_.clear();
    }
    tops_.clear();
}

bool Scene::HasDoomedAncestor(const Node& node) {
    for (const Node* n = node.Parent(); n; n = n->Parent())
        if (n->pendingDestroy_) return true;
    return false;
}

void Scene::DropDoomedChildren(Node& parent) {
    for (auto& child : parent.children_)
        if (child->pendingDestroy_) child->parent_ = nullptr;
    std::erase_if(parent.children_, [](const std::unique_ptr<Node>& child) { return child->pendingDestroy_; });
}

}  // namespace td
