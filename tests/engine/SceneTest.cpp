// Tap routing, drags, deferred destruction and paths in the widget tree.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Toggle.h"
#include "engine/Tweens.h"

namespace td {
namespace {

Node& Widget(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
    Node& n = parent.AddChild(name);
    n.position = {at.x, at.y, 0};
    n.size = size;
    n.raycastTarget = true;
    return n;
}

void Tap(Scene& scene, Vec2 p) {
    scene.Queue({InputKind::PointerDown, p, 0});
    scene.Queue({InputKind::PointerUp, p, 0});
    scene.RouteInput();
}

TEST(SceneTest, ATapReachesOnlyTheTopMostVisibleWidget) {
    Scene scene;
    int below = 0, above = 0;
    Widget(scene.Root(), "below", {0, 0}, {200, 200}).Add<Button>().AddListener([&] { ++below; });
    Node& top = Widget(scene.Root(), "above", {0, 0}, {100, 100});
    top.Add<Button>().AddListener([&] { ++above; });
    const Vec2 centre{360, 640};
    Tap(scene, centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 0);
    top.SetActive(false);
    Tap(scene, centre);
    EXPECT_EQ(below, 1);
    // A non-interactable button still takes the tap, and does nothing.
    top.SetActive(true);
    top.Get<Button>()->interactable = false;
    Tap(scene, centre);
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

TEST(SceneTest, ALabelInsideAButtonPassesTheTapToTheButton) {
    Scene scene;
    int clicks = 0;
    Node& button = Widget(scene.Root(), "btn", {100, 0}, {200, 80});
    button.Add<Button>().AddListener([&] { ++clicks; });
    Widget(button, "Text", {0, 0}, {200, 80});
    Tap(scene, {460, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(scene.Find("btn/Text"), button.ChildAt(0));
    EXPECT_EQ(button.ChildAt(0)->Path(), "btn/Text");
}

TEST(SceneTest, ADragMovesTheDragTargetAndIsNoTap) {
    Scene scene;
    int clicks = 0;
    Vec2 moved{};
    Node& map = Widget(scene.Root(), "map", {0, 0}, {720, 1280});
    map.Add<PointerEvents>().onDrag = [&](Vec2 d) { moved = moved + d; };
    Widget(map, "thing", {0, 0}, {100, 100}).Add<Button>().AddListener([&] { ++clicks; });
    scene.Queue({InputKind::PointerDown, {360, 640}, 0});
    scene.Queue({InputKind::PointerMove, {400, 600}, 0});
    scene.Queue({InputKind::PointerMove, {450, 580}, 0});
    scene.Queue({InputKind::PointerUp, {450, 580}, 0});
    scene.RouteInput();
    EXPECT_EQ(moved, (Vec2{90, -60}));
    EXPECT_EQ(clicks, 0);
}

TEST(SceneTest, TogglesFlipAndKeysAreSeenForOneFrame) {
    Scene scene;
    Node& t = Widget(scene.Root(), "toggle", {0, 0}, {80, 80});
    auto& toggle = t.Add<Toggle>();
    bool heard = true;
    toggle.AddListener([&](bool on) { heard = on; });
    Tap(scene, {360, 640});
    EXPECT_FALSE(toggle.IsOn());
    EXPECT_FALSE(heard);
    scene.Queue({InputKind::Key, {}, 'o'});
    scene.RouteInput();
    EXPECT_TRUE(scene.KeyDown('o'));
    scene.RouteInput();
    EXPECT_FALSE(scene.KeyDown('o'));
}

TEST(SceneTest, DestructionIsDeferredAndTakesTweensAndDelayedCallsAlong) {
    Scene scene;
    Scheduler scheduler;
    Tweens tweens;
    scene.OnDestroy([&](const Node& n) {
        tweens.KillTarget(n);
        scheduler.CancelOwnedBy(n);
    });
    Node& parent = scene.Root().AddChild("parent");
    Node& child = parent.AddChild("child");
    bool called = false, completed = false;
    scheduler.Delay(1, [&] { called = true; }, &child);
    tweens.Scale(child, {2, 2, 1}, 1).OnComplete([&] { completed = true; });
    parent.Destroy();
    EXPECT_EQ(scene.Root().ChildCount(), 1u) << "still there until the end of the frame";
    EXPECT_EQ(scene.Find("parent"), nullptr) << "but no longer found";
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Root().ChildCount(), 0u);
    scheduler.Run(2);
    tweens.Advance(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(completed);
    EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace td
