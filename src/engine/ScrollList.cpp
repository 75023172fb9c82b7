/*
 * Scrolls a column or grid inside a clipping node by moving one content child, with offset_ as the
 * distance scrolled down from the top. A plain list leaves its entries to a LayoutGroup; a pooled
 * list sizes the content for the full row count but builds only enough nodes to fill the view. The
 * order for a pooled list is MakePooled, SetGrid if wanted, then SetRows; each scroll after that
 * ends in PlaceRows, which binds the nodes whose row changed.
 */
#include "engine/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"

namespace td {

ScrollList& ScrollList::AddTo(Node& node) {
    node.clipChildren = true;
    node.raycastTarget = true;
    Node& content = node.AddChild("Content");
    content.size = node.size;
    auto& list = node.Add<ScrollList>();
    list.content_ = &content;
    auto& events = node.Add<PointerEvents>();
    events.onDrag = [&list](Vec2 delta) { list.Scroll(delta.y); };
    return list;
}

Node& ScrollList::Make(Node& node, float spacing) {
    ScrollList& list = AddTo(node);
    Node& content = list.Content();
    auto& layout = content.Add<LayoutGroup>(LayoutKind::Column, spacing);
    layout.padding = spacing;
    layout.fitContent = true;
    list.ScrollToTop();
    return content;
}

ScrollList& ScrollList::MakePooled(Node& node, const std::string& prefix, BuildRow build, BindRow bind,
                                   float spacing) {
    ScrollList& list = AddTo(node);
    list.pooled_ = true;
    list.prefix_ = prefix;
    list.build_ = std::move(build);
    list.bind_ = std::move(bind);
    list.spacing_ = spacing;
    list.padding_ = spacing;
    list.ScrollToTop();
    return list;
}

void ScrollList::SetGrid(int columns, Vec2 cell, float padding) {
    // At least 1, since Lines() and PlaceRows() divide by it.
    columns_ = columns > 1 ? static_cast<std::size_t>(columns) : 1;
    cell_ = cell;
    padding_ = padding;
}

ScrollList::~ScrollList() {
    // scene_ is set only by attaching to a node inside a scene; a list that never joined one has
    // nothing to undo.
    if (scene_) scene_->ForgetScrollList(*this);
}

void ScrollList::OnAttached() {
    scene_ = GetNode().GetScene();
    if (scene_) scene_->AddScrollList(*this);
}

Node& ScrollList::Content() const { return content_ ? *content_ : *GetNode().Find("Content"); }

void ScrollList::Scroll(float dy) {
    Node& content = Content();
    // Content no taller than the view gives 0, which pins the list to its top. Content 1000 high
    // in a view of 400 scrolls from 0 to 600. Since y grows downward, a downward drag (positive
    // dy) lowers the offset.
    float overflow = std::max(0.0f, content.size.y - GetNode().size.y);
    offset_ = std::clamp(offset_ - dy, 0.0f, overflow);
    // Content's top edge sits at the list's top edge minus the offset.
    content.position.y = -GetNode().size.y / 2 + content.size.y / 2 - offset_;
    if (pooled_) PlaceRows();
}

void ScrollList::ScrollToTop() {
    offset_ = 0;
    // A step of zero still moves the content and, in a pooled list, places the rows.
    Scroll(0);
}

void ScrollList::ClearPool() {
    for (Node* row : pool_) row->Destroy();
    pool_.clear();
    bound_.clear();
}

void ScrollList::SetRows(std::size_t count) {
    if (!pooled_) return;
    ClearPool();
    count_ = count;
    Node& content = Content();
    const float view = GetNode().size.y;
    if (count > 0) {
        // A grid's cell, or else the first row, tells the height of them all.
        pool_.push_back(&build_(content));
        // The floor of 1 keeps a row without height from making Pitch(), a divisor, zero when
        // there is no spacing.
        rowHeight_ = std::max(1.0f, cell_.y > 0 ? cell_.y : pool_.front()->size.y);
        // Enough lines for any offset: those a view can cut into, one more for a line cut at either edge.
        const auto onScreen = static_cast<std::size_t>(std::ceil(view / Pitch())) + 1;
        // With a view of 400 and a pitch of 100, onScreen is 5; three columns then need 15 nodes,
        // or fewer if the list has fewer rows.
        const std::size_t size = std::min(count, onScreen * columns_);
        while (pool_.size() < size) pool_.push_back(&build_(content));
        // The nodes start hidden and unbound; ScrollToTop() below has PlaceRows() bind and show
        // those in view.
        for (Node* row : pool_) row->SetActive(false);
        bound_.assign(pool_.size(), kNone);
    }
    const auto lines = static_cast<float>(Lines(count));
    // Spacing lies only between lines: 10 rows in 3 columns make 4 lines, so height 90, spacing 10
    // and padding 10 give 20 + 360 + 30 = 410.
    const float total = count > 0 ? padding_ * 2 + lines * rowHeight_ + (lines - 1) * spacing_ : 0;
    content.size.y = std::max(view, total);
    ScrollToTop();
}

std::size_t ScrollList::RowOf(const Node& node) const {
    for (std::size_t slot = 0; slot < pool_.size(); ++slot)
        if (pool_[slot] == &node && bound_[slot] != kNone) return bound_[slot];
    return count_;
}

void ScrollList::Rebind() {
    // With the bound rows forgotten, PlaceRows() takes each node in view as changed and calls
    // bind_ on it again.
    std::fill(bound_.begin(), bound_.end(), kNone);
    PlaceRows();
}

void ScrollList::PlaceRows() {
    // Also covers a list without rows, where count_ - 1 below would wrap around.
    if (pool_.empty()) return;
    Node& content = Content();
    const float top = -content.size.y / 2 + padding_;
    const float view = GetNode().size.y;
    const float cellWidth = cell_.x > 0 ? cell_.x : 0;
    const auto columns = static_cast<float>(columns_);
    // The centre of the first cell: three cells 100 wide with spacing 10 start at -320 / 2 + 50 =
    // -110, and the others follow at 0 and 110.
    const float left = -(columns * cellWidth + (columns - 1) * spacing_) / 2 + cellWidth / 2;
    // The lines that reach into [offset, offset + view] of the content, and the rows on them.
    const auto firstLine = static_cast<std::size_t>(std::max(0.0f, offset_ - padding_) / Pitch());
    const auto lastLine = static_cast<std::size_t>(std::max(0.0f, offset_ + view - padding_) / Pitch());
    const std::size_t first = firstLine * columns_;
    // The last line may be only partly filled, and the view may reach past it, so the range is
    // capped at the last real row.
    const std::size_t last = std::min(count_ - 1, (lastLine + 1) * columns_ - 1);
    // Row i lives in pool node i mod the pool's size, so a step of one line binds one line of nodes.
    for (std::size_t slot = 0; slot < pool_.size(); ++slot) {
        // With a pool of 5 and first = 7, base is 5 + slot: slots 2 to 4 take rows 7 to 9, while
        // slots 0 and 1 fall before first and move on to rows 10 and 11.
        const std::size_t base = first - first % pool_.size() + slot;
        const std::size_t row = base < first ? base + pool_.size() : base;
        Node& node = *pool_[slot];
        if (row > last) {
            if (node.ActiveSelf()) node.SetActive(false);
            bound_[slot] = kNone;
            continue;
        }
        // A node that keeps its row is only positioned, so a drag within one line costs no bind_
        // call.
        if (bound_[slot] != row) {
            bound_[slot] = row;
            node.SetName(prefix_ + std::to_string(row));
            bind_(node, row);
        }
        node.position.x = columns_ > 1 ? left + static_cast<float>(row % columns_) * (cellWidth + spacing_) : 0;
        node.position.y = top + rowHeight_ / 2 + static_cast<float>(row / columns_) * Pitch();
        if (!node.ActiveSelf()) node.SetActive(true);
    }
}

}  // namespace td
