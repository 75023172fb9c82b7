#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Node;
class Scene;

// A vertical list that scrolls by drag: the node clips, its child "Content" holds the entries in a column.
//
// A pooled list holds any number of rows of one height but builds only the few a player can see: a pool of row
// nodes, each bound to another row as the list scrolls. The row shown for row i is named `prefix` + i, so it can
// be found by the name it would have if every row were built.
class ScrollList final : public Component {
public:
    // Makes a new row node under the content; its size is the row's size.
    using BuildRow = std::function<Node&(Node& content)>;
    // Fills a row node for row `row` (it may have shown another row before).
    using BindRow = std::function<void(Node& node, std::size_t row)>;

    ScrollList() = default;
    ~ScrollList() override;
    ScrollList(const ScrollList&) = delete;
    ScrollList& operator=(const ScrollList&) = delete;

    // Turns `node` into a scroll list whose content lays out every child, and returns its content node.
    static Node& Make(Node& node, float spacing = 10);
    // Turns `node` into a pooled list (no rows yet, see SetRows) and returns it.
    static ScrollList& MakePooled(Node& node, const std::string& prefix, BuildRow build, BindRow bind,
                                  float spacing = 10);

    Node& Content() const;
    // Moves the content by a drag's vertical movement, kept inside the list's bounds.
    void Scroll(float dy);
    void ScrollToTop();
    float Offset() const { return offset_; }

    // Pooled lists: lays the rows out as a grid, `columns` cells of `cell` size a line (centred), with `padding`
    // above the first line and below the last; by default a column of rows as high as the first row built, with
    // the spacing as padding. Takes effect at the next SetRows.
    void SetGrid(int columns, Vec2 cell, float padding);
    // Pooled lists: the list now holds `count` rows. The pool is made again (at most the rows on screen, and
    // never more than `count`), the list goes back to its top and the rows on screen are bound.
    void SetRows(std::size_t count);
    std::size_t RowCount() const { return count_; }
    // Binds every shown row again (what the rows show has changed).
    void Rebind();
    // The row a pool node shows (a tap on it asks), or RowCount() when it shows none.
    std::size_t RowOf(const Node& node) const;
    // Calls f(node, row) for each row node shown now.
    template <class F>
    void ForEachShownRow(F&& f) const {
        for (std::size_t slot = 0; slot < pool_.size(); ++slot)
            if (bound_[slot] != kNone) f(*pool_[slot], bound_[slot]);
    }

private:
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // The list's parts on `node`: clipping, the content child, the list and its drag.
    static ScrollList& AddTo(Node& node);
    void OnAttached() override;
    void ClearPool();
    // Binds and places the rows that the current offset shows.
    void PlaceRows();
    float Pitch() const { return rowHeight_ + spacing_; }
    std::size_t Lines(std::size_t rows) const { return (rows + columns_ - 1) / columns_; }

    float offset_ = 0;
    Node* content_ = nullptr;
    Scene* scene_ = nullptr;

    bool pooled_ = false;
    std::string prefix_;
    BuildRow build_;
    BindRow bind_;
    float spacing_ = 0;
    float padding_ = 0;
    float rowHeight_ = 0;
    std::size_t columns_ = 1;
    Vec2 cell_{};  // a grid's cell; zero for a column of rows
    std::size_t count_ = 0;
    std::vector<Node*> pool_;
    std::vector<std::size_t> bound_;  // the row each pool node shows, or kNone
};

}  // namespace td
