// A view taller or wider than the layout: full-screen nodes grow, top and bottom bars keep to their edges, the
// rest stays centred (a narrow bottom node too), taps find everything where it is drawn, and going back restores the layout exactly.
#include <gtest/gtest.h>

#include "engine/Scene.h"

namespace td {
namespace {

// Builds a small screen with one node or more for each anchor and checks where the nodes land as
// the view changes size. Positions are offsets from the parent's centre with y pointing down: the
// bar at -550 in a 1280-high screen is centred at 90 and, being 180 high, touches the top. The
// members are initialised in the order written, so the scene must stay first and a parent must
// come before its children. Every node takes taps, so hit tests can find them.
struct Tree {
    Scene scene;
    Node& screen = Add(scene.Root(), "Screen", Anchor::Fill, {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& bar = Add(screen, "TopBar", Anchor::Top, {0, -550}, {720, 180});
    Node& dock = Add(screen, "Dock", Anchor::Bottom, {0, 505}, {720, 270});
    Node& popup = Add(screen, "Popup", Anchor::Centre, {0, 40}, {600, 500});
    Node& inBar = Add(bar, "Value", Anchor::Centre, {-232, -42}, {100, 40});
    Node& aboveDock = Add(screen, "Refresh", Anchor::Bottom, {0, 316}, {270, 76});

    static Node& Add(Node& parent, const char* name, Anchor anchor, Vec2 position, Vec2 size) {
        Node& n = parent.AddChild(name);
        n.anchor = anchor;
        n.position = {position.x, position.y, 0};
        n.size = size;
        n.raycastTarget = true;
        return n;
    }
};

void ExpectRect(const Rect& got, const Rect& want) {
    EXPECT_FLOAT_EQ(got.x, want.x);
    EXPECT_FLOAT_EQ(got.y, want.y);
    EXPECT_FLOAT_EQ(got.w, want.w);
    EXPECT_FLOAT_EQ(got.h, want.h);
}

TEST(ViewAnchorTest, EachAnchorFollowsTheView) {
    struct Case {
        Vec2 view;
        Rect screen, bar, dock, popup, inBar, aboveDock;
    };
    // At a height of 1680 the dock ends at the bottom edge, so its top is 1680 - 270 = 1410, and
    // the popup's is 840 + 40 - 250 = 630. At a width of 960 the bar and dock widen with the view,
    // while the 270-wide bottom node keeps its width and is centred at 480 - 135 = 345.
    const Case cases[] = {
        {{720, 1280}, {0, 0, 720, 1280}, {0, 0, 720, 180}, {0, 1010, 720, 270}, {60, 430, 600, 500}, {78, 28, 100, 40},
         {225, 918, 270, 76}},
        {{720, 1680}, {0, 0, 720, 1680}, {0, 0, 720, 180}, {0, 1410, 720, 270}, {60, 630, 600, 500}, {78, 28, 100, 40},
         {225, 1318, 270, 76}},
        {{720, 1558}, {0, 0, 720, 1558}, {0, 0, 720, 180}, {0, 1288, 720, 270}, {60, 569, 600, 500}, {78, 28, 100, 40},
         {225, 1196, 270, 76}},
        {{960, 1280}, {0, 0, 960, 1280}, {0, 0, 960, 180}, {0, 1010, 960, 270}, {180, 430, 600, 500}, {198, 28, 100, 40},
         {345, 918, 270, 76}},
    };
    // One tree goes through all the views in turn, so a shift left over from one size would show
    // up in the next.
    Tree t;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.view.x) + "x" + std::to_string(c.view.y));
        t.scene.SetViewSize(c.view);
        EXPECT_FLOAT_EQ(t.scene.ViewSize().y, c.view.y);
        ExpectRect(t.screen.WorldRect(), c.screen);
        ExpectRect(t.bar.WorldRect(), c.bar);
        ExpectRect(t.dock.WorldRect(), c.dock);
        ExpectRect(t.popup.WorldRect(), c.popup);
        ExpectRect(t.inBar.WorldRect(), c.inBar);
        ExpectRect(t.aboveDock.WorldRect(), c.aboveDock);
        // A tap lands on what is drawn there.
        EXPECT_EQ(t.scene.HitTest(t.dock.WorldRect().Center()), &t.dock);
        // The bar's centre is clear of its child, which would otherwise take the tap.
        EXPECT_EQ(t.scene.HitTest(t.bar.WorldRect().Center()), &t.bar);
    }
}

TEST(ViewAnchorTest, BackToTheLayoutEveryNodeIsAsBuilt) {
    Tree t;
    // Two views, one taller and one wider, come before the return, so both axes have to be undone.
    t.scene.SetViewSize({720, 1680});
    t.scene.SetViewSize({960, 1280});
    t.scene.SetViewSize({kLayoutWidth, kLayoutHeight});
    EXPECT_FLOAT_EQ(t.bar.position.y, -550);
    EXPECT_FLOAT_EQ(t.dock.position.y, 505);
    EXPECT_FLOAT_EQ(t.dock.size.x, kLayoutWidth);
    EXPECT_FLOAT_EQ(t.screen.size.x, kLayoutWidth);
    EXPECT_FLOAT_EQ(t.screen.size.y, kLayoutHeight);
    // A node moved by the game while the view was tall keeps that move.
    t.scene.SetViewSize({720, 1680});
    // The extra 400 of height puts the dock 200 lower, at 705, and the move makes it 715. Going
    // back takes off only the 200 and leaves 515, so the return must subtract the shift and not
    // restore a saved position.
    t.dock.position.y += 10;
    t.scene.SetViewSize({kLayoutWidth, kLayoutHeight});
    EXPECT_FLOAT_EQ(t.dock.position.y, 515);
}

// Both sides must match the layout. A full-width bar gets Centre from its size alone, so a node
// that should keep to the top or bottom edge needs its anchor set by hand.
TEST(ViewAnchorTest, OnlyANodeAsLargeAsTheLayoutFillsByItsSize) {
    EXPECT_EQ(AnchorForSize({kLayoutWidth, kLayoutHeight}), Anchor::Fill);
    EXPECT_EQ(AnchorForSize({kLayoutWidth, 180}), Anchor::Centre);
    EXPECT_EQ(AnchorForSize({600, kLayoutHeight}), Anchor::Centre);
}

}  // namespace
}  // namespace td
