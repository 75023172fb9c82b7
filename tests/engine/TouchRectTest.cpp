// A button smaller than a fingertip answers taps around its picture; the rest of the tree keeps its rectangles.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/Scene.h"
#include "support/TestWidgets.h"
#include "engine/Toggle.h"
#include "engine/TouchArea.h"

namespace td {
namespace {

using test::Widget;

int Taps(Scene& scene, Vec2 p, const int& count) {
    const int before = count;
    scene.Queue({InputKind::PointerDown, p, 0});
    scene.Queue({InputKind::PointerUp, p, 0});
    scene.RouteInput();
    return count - before;
}

TEST(TouchRectTest, ASmallButtonGrowsToAFingertipAroundItsPictureAndMovesByItsShift) {
    struct Case {
        Vec2 size;
        Vec2 shift;
        Rect expected;  // the picture's centre is the layout's centre, (360, 640)
    };
    const Case cases[] = {
        {{64, 64}, {0, 0}, {312, 592, 96, 96}},       // grown evenly
        {{64, 64}, {6, -16}, {318, 576, 96, 96}},     // towards a corner
        {{64, 64}, {100, -100}, {328, 576, 96, 96}},  // never so far that it leaves part of the picture out
        {{270, 76}, {0, 10}, {225, 602, 270, 96}},    // wide enough already: only the height grows
        {{120, 120}, {20, 20}, {300, 580, 120, 120}}, // large enough: its picture, not moved
    };
    for (const Case& c : cases) {
        Scene scene;
        Node& n = Widget(scene.Root(), "b", {0, 0}, c.size);
        n.Add<Button>();
        n.touchShift = c.shift;
        const Rect r = TouchRect(n);
        EXPECT_FLOAT_EQ(r.x, c.expected.x) << c.size.x << " shifted " << c.shift.x;
        EXPECT_FLOAT_EQ(r.y, c.expected.y) << c.size.y << " shifted " << c.shift.y;
        EXPECT_FLOAT_EQ(r.w, c.expected.w);
        EXPECT_FLOAT_EQ(r.h, c.expected.h);
    }
}

TEST(TouchRectTest, ATapBesideASmallButtonReachesItButNotThroughWhatCoversIt) {
    Scene scene;
    int button = 0, toggle = 0;
    Widget(scene.Root(), "close", {0, 0}, {64, 64}).Add<Button>().AddListener([&] { ++button; });
    Widget(scene.Root(), "switch", {0, 300}, {60, 40}).Add<Toggle>().AddListener([&](bool) { ++toggle; });
    Node& plain = Widget(scene.Root(), "plate", {0, -300}, {40, 40});  // takes taps but is no button: not grown
    EXPECT_EQ(TouchRect(plain).w, 40);

    EXPECT_EQ(Taps(scene, {360 + 45, 640 - 45}, button), 1) << "inside the touch area, outside the picture";
    EXPECT_EQ(Taps(scene, {360 + 50, 640}, button), 0) << "beyond the touch area";
    EXPECT_EQ(Taps(scene, {360, 940 + 46}, toggle), 1) << "toggles grow too";

    // A pop-up's dim layer over everything: the grown area does not reach through it.
    Widget(scene.Root(), "mask", {0, 0}, {kLayoutWidth, kLayoutHeight});
    EXPECT_EQ(Taps(scene, {360 + 45, 640}, button), 0);
}

TEST(TouchRectTest, AHeldButtonStaysHeldWhileTheFingerIsInItsTouchArea) {
    Scene scene;
    Node& n = Widget(scene.Root(), "b", {0, 0}, {64, 64});
    n.Add<Button>();
    // Pressed outside the picture, inside the area, and moved less than a drag.
    scene.Queue({InputKind::PointerDown, {360 + 40, 640}, 0});
    scene.Queue({InputKind::PointerMove, {360 + 47, 640}, 0});
    scene.RouteInput();
    EXPECT_EQ(scene.Held(), &n);
    scene.Queue({InputKind::PointerMove, {360 + 49, 640}, 0});
    scene.RouteInput();
    EXPECT_EQ(scene.Held(), nullptr);
}

TEST(TouchRectTest, OnlyButtonsAPlayerCanReachAreListed) {
    Scene scene;
    Widget(scene.Root(), "a", {-200, 0}, {64, 64}).Add<Button>();
    Node& hidden = Widget(scene.Root(), "hidden", {0, 0}, {64, 64});
    hidden.Add<Button>();
    hidden.SetActive(false);
    Widget(scene.Root(), "covered", {200, 0}, {64, 64}).Add<Button>();
    Widget(scene.Root(), "cover", {200, 0}, {100, 100});
    const std::vector<TouchArea> areas = ReachableTouchAreas(scene);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas[0].node->Name(), "a");
    EXPECT_EQ(areas[0].rect.w, kMinTouchSide);
}

}  // namespace
}  // namespace td
