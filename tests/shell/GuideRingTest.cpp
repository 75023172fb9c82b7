// Each highlight of the first-run guide, at the largest of its pulse, stays on the screen and off every label but
// those of the button it points at, even on the buttons at the screen's edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "effects/CilckUi.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

struct MarkCase {
    const char* mark;
    const char* button;  // what it points at: its labels may lie under the highlight
};

const MarkCase kMarks[] = {
    {"mapPanel/MapContent/ssfx1", "LinqQiAdd"},
    {"MainPanel/yunYuBtn/ssfx2", "MainPanel/yunYuBtn"},
    {"MainPanel/tianCaiBtn/ssfx3", "MainPanel/tianCaiBtn"},
    {"MainPanel/ranDomEventBtn/ssfx4", "MainPanel/ranDomEventBtn"},
    {"MainPanel/ciYuanBtn/ssfx5", "MainPanel/ciYuanBtn"},
    {"MainPanel/renwuBtn/ssfx6", "MainPanel/renwuBtn"},
};

bool Inside(const Node& node, const Node& ancestor) {
    for (const Node* n = &node; n; n = n->Parent())
        if (n == &ancestor) return true;
    return false;
}

bool Overlap(const Rect& a, const Rect& b) {
    return std::min(a.x + a.w, b.x + b.w) > std::max(a.x, b.x) && std::min(a.y + a.h, b.y + b.h) > std::max(a.y, b.y);
}

// Whether the ellipse that fills `e` reaches into the rectangle `r`: the point of `r` nearest the ellipse's centre
// lies inside the ellipse.
bool EllipseOverlaps(const Rect& e, const Rect& r) {
    const Vec2 c = e.Center();
    const float nx = std::clamp(c.x, r.x, r.x + r.w), ny = std::clamp(c.y, r.y, r.y + r.h);
    const float dx = (nx - c.x) / (e.w / 2), dy = (ny - c.y) / (e.h / 2);
    return dx * dx + dy * dy < 1;
}

// What a part of a highlight covers: rings and ripples are round, the rest fills its rectangle.
bool Covers(const Node& part, const Rect& label) {
    const Image* image = part.Get<Image>();
    const bool round = part.Get<Effect>() || (image && image->picture.shape == Shape::Ring);
    return round ? EllipseOverlaps(part.WorldRect(), label) : Overlap(part.WorldRect(), label);
}

template <class F>
void EachShown(Node& node, const F& visit) {
    if (!node.ActiveSelf()) return;
    visit(node);
    for (const auto& child : node.Children()) EachShown(*child, visit);
}

class GuideRingTest : public GameFixture {};

TEST_F(GuideRingTest, EveryHighlightStaysOnTheScreenAndOffItsNeighboursLabels) {
    // A player with the task button revealed, so its highlight has its place; the guide itself is over, so no
    // highlight shows unless the test lights it.
    StartReturningPlayer(true, true);
    Scene& scene = game().GetScene();
    for (const MarkCase& c : kMarks) {
        SCOPED_TRACE(c.mark);
        Node* mark = scene.Find(c.mark);
        Node* button = scene.Find(c.button);
        ASSERT_TRUE(mark && button);
        mark->SetActive(true);
        scene.ApplyLayouts();
        const Vec3 rest = mark->scale;
        if (mark->Get<CilckUi>()) mark->scale = {rest.x + CilckUi::kGrowth, rest.y + CilckUi::kGrowth, rest.z};

        std::vector<const Node*> labels;
        for (const char* layer : {"MainPanel", "mapPanel"})
            EachShown(*scene.Find(layer), [&](Node& n) {
                const td::Text* text = n.Get<td::Text>();
                if (text && !text->GetText().empty() && !Inside(n, *button) && !Inside(n, *mark)) labels.push_back(&n);
            });
        ASSERT_FALSE(labels.empty());
        int drawn = 0;
        EachShown(*mark, [&](Node& n) {
            if (!n.Get<Image>() && !n.Get<Effect>()) return;
            ++drawn;
            const Rect r = n.WorldRect();
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.w <= kLayoutWidth && r.y + r.h <= kLayoutHeight)
                << n.Path() << " runs off the screen: " << r.x << "," << r.y << " " << r.w << " x " << r.h;
            for (const Node* label : labels)
                EXPECT_FALSE(Covers(n, label->WorldRect())) << n.Path() << " covers " << label->Path();
        });
        EXPECT_GE(drawn, 1) << "no ring drawn";
        mark->scale = rest;
        mark->SetActive(false);
    }
}

}  // namespace
}  // namespace td::test
