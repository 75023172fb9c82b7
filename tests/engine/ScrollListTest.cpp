// Pooled scroll lists: only the rows on screen exist, each named after the row it shows, bound again as the list
// scrolls, placed where a full list would place them; a drag reaches the last row; fewer rows, fewer nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScrollList.h"

namespace td {
namespace {

// A 400-high list of 90-high rows 10 apart: four rows fit on screen, five when it is scrolled part of a row.
struct PooledFixture {
    Scene scene;
    std::vector<std::string> items;
    int binds = 0;
    ScrollList* list = nullptr;

    explicit PooledFixture(std::size_t count) {
        for (std::size_t i = 0; i < count; ++i) items.push_back("item " + std::to_string(i));
        Node& node = scene.Root().AddChild("list");
        node.size = {300, 400};
        list = &ScrollList::MakePooled(
            node, "row_",
            [](Node& content) -> Node& {
                Node& row = content.AddChild("row");
                row.size = {280, 90};
                row.AddChild("label");
                return row;
            },
            [this](Node& row, std::size_t i) {
                row.ChildAt(0)->SetName(items[i]);
                ++binds;
            },
            10);
        list->SetRows(count);
        scene.FlushDestroyed();
    }
    // The names of the rows shown, top first.
    std::vector<std::string> Shown() const {
        std::vector<std::pair<std::size_t, std::string>> rows;
        list->ForEachShownRow([&rows](Node& row, std::size_t i) { rows.emplace_back(i, row.Name()); });
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (auto& r : rows) out.push_back(r.second);
        return out;
    }
    std::size_t Nodes() const { return list->Content().ChildCount(); }
};

TEST(ScrollListTest, OnlyTheRowsOnScreenAreBuiltAndEachIsNamedAfterItsRow) {
    PooledFixture f(10000);
    EXPECT_EQ(f.Nodes(), 5u);
    EXPECT_EQ(f.Shown(), (std::vector<std::string>{"row_0", "row_1", "row_2", "row_3"}));
    Node* row2 = f.scene.Find("list/row_2");
    ASSERT_NE(row2, nullptr);
    EXPECT_NE(row2->Find("item 2"), nullptr);
    // Placed where a column of every row would put it: 10 from the content's top, 100 a row.
    const Node& content = f.list->Content();
    EXPECT_FLOAT_EQ(row2->position.y, -content.size.y / 2 + 10 + 45 + 200);
    EXPECT_FLOAT_EQ(content.size.y, 10 * 2 + 10000 * 90 + 9999 * 10);
}

TEST(ScrollListTest, ScrollingBindsOnlyTheRowsThatComeIntoView) {
    PooledFixture f(10000);
    const int before = f.binds;
    f.list->Scroll(-50);  // half a row up: row 4 comes into view
    EXPECT_EQ(f.binds - before, 1);
    f.list->Scroll(-60);  // row 0 has gone, row 5 comes
    EXPECT_EQ(f.binds - before, 2);
    EXPECT_EQ(f.Shown().front(), "row_1");
    EXPECT_EQ(f.scene.Find("list/row_0"), nullptr);
    f.list->Scroll(0);  // a frame's re-placing binds nothing
    EXPECT_EQ(f.binds - before, 2);
    // A long drag to the end shows the last rows, still from the same few nodes.
    f.list->Scroll(-1e9f);
    EXPECT_EQ(f.Shown().back(), "row_9999");
    EXPECT_NE(f.scene.Find("list/row_9999/item 9999"), nullptr);
    EXPECT_EQ(f.Nodes(), 5u);
    const Node& last = *f.scene.Find("list/row_9999");
    const Node& node = f.list->GetNode();
    // Its bottom edge sits at the list's bottom edge, less the padding.
    EXPECT_NEAR(last.WorldRect().y + last.size.y, node.WorldRect().y + node.size.y - 10, 1e-2);
}

TEST(ScrollListTest, AShortListBuildsOneNodeARowAndAnEmptyOneNone) {
    struct Case {
        std::size_t rows;
        std::size_t nodes;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{40, 5}}) {
        SCOPED_TRACE(c.rows);
        PooledFixture f(c.rows);
        EXPECT_EQ(f.Nodes(), c.nodes);
        EXPECT_EQ(f.Shown().size(), std::min<std::size_t>(c.rows, 4));
        f.list->SetRows(0);
        f.scene.FlushDestroyed();
        EXPECT_EQ(f.Nodes(), 0u);
        EXPECT_TRUE(f.Shown().empty());
    }
}

TEST(ScrollListTest, RebindShowsChangedItemsAndSetRowsGoesBackToTheTop) {
    PooledFixture f(100);
    f.list->Scroll(-550);
    f.items[6] = "changed";
    f.list->Rebind();
    EXPECT_NE(f.scene.Find("list/row_6/changed"), nullptr);
    f.list->SetRows(50);
    EXPECT_EQ(f.list->Offset(), 0);
    EXPECT_EQ(f.Shown().front(), "row_0");
}

}  // namespace
}  // namespace td
