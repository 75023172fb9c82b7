// Tap routing, drags, held buttons, refused taps, the back key, deferred destruction, paths, the live lists a frame
// walks and layout in the widget tree.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/FrameComponent.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"
#include "support/TestWidgets.h"
#include "engine/Scheduler.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "engine/Tweens.h"

namespace td {
namespace {

using test::Widget;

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


TEST(SceneTest, OnlyPlayingEffectsAreLiveAndHiddenOnesWait) {
    Scene scene;
    Node& shown = scene.Root().AddChild("shown");
    Node& screen = scene.Root().AddChild("screen");
    Node& hiddenFx = screen.AddChild("fx");
    Effect& once = shown.Add<Effect>(EffectStyle::Burst, Color{}, 1.0f);
    Effect& looped = shown.AddChild("loop").Add<Effect>(EffectStyle::Ripple, Color{}, 1.0f);
    Effect& paused = hiddenFx.Add<Effect>(EffectStyle::Sparkle, Color{}, 1.0f);
    looped.loop = true;
    EXPECT_EQ(scene.LiveEffects(), 0u) << "an effect that never played costs nothing";

    once.Play();
    looped.Play();
    paused.Play();
    once.Play();  // playing again restarts it, still once on the list
    screen.SetActive(false);
    EXPECT_EQ(scene.LiveEffects(), 3u);
    scene.AdvanceEffects(0.6f);
    EXPECT_FLOAT_EQ(once.Elapsed(), 0.6f);
    EXPECT_FLOAT_EQ(paused.Elapsed(), 0) << "a hidden effect waits";
    scene.AdvanceEffects(0.6f);
    EXPECT_FALSE(once.Playing());
    EXPECT_TRUE(looped.Playing());
    scene.AdvanceEffects(0.1f);
    EXPECT_EQ(scene.LiveEffects(), 2u) << "a finished effect leaves the list";

    screen.SetActive(true);
    scene.AdvanceEffects(0.5f);
    EXPECT_FLOAT_EQ(paused.Elapsed(), 0.5f) << "and goes on once shown again";
    hiddenFx.Destroy();
    scene.FlushDestroyed();
    EXPECT_EQ(scene.LiveEffects(), 1u) << "a destroyed node's effect leaves the list";
    looped.Stop();
    scene.AdvanceEffects(0.1f);
    EXPECT_EQ(scene.LiveEffects(), 0u);
    once.Play();
    EXPECT_EQ(scene.LiveEffects(), 1u) << "a stopped effect played again is live again";
}

TEST(SceneTest, LayoutsRunDeepestFirstSoAGrowingColumnIsScrolledAtItsNewSize) {
    Scene scene;
    Node& panel = scene.Root().AddChild("panel");
    panel.size = {400, 300};
    Node& list = panel.AddChild("list");
    list.size = {400, 300};
    Node& content = ScrollList::Make(list, 10);
    for (int i = 0; i < 5; ++i) content.AddChild("row_" + std::to_string(i)).size = {380, 100};
    // Nothing moves until the layout step runs.
    EXPECT_EQ(content.ChildAt(4)->position.y, 0);
    scene.ApplyLayouts();
    const float grown = 10 * 2 - 10 + 5 * 110.0f;
    EXPECT_FLOAT_EQ(content.size.y, grown);
    EXPECT_FLOAT_EQ(content.ChildAt(0)->position.y, -grown / 2 + 10 + 50);
    // The list keeps its content's top at its own top, with the size the column has just grown to.
    EXPECT_FLOAT_EQ(content.position.y, -150 + grown / 2);
    list.Get<ScrollList>()->Scroll(-1000);
    EXPECT_FLOAT_EQ(content.position.y, -150 + grown / 2 - (grown - 300)) << "scrolled to the bottom, no further";

    // A column that grows to hold its cells is grown before its parent column stacks it.
    Node& outer = scene.Root().AddChild("outer");
    outer.size = {100, 400};
    outer.Add<LayoutGroup>(LayoutKind::Column, 0);
    Node& grows = outer.AddChild("grows");
    grows.size = {100, 0};
    grows.Add<LayoutGroup>(LayoutKind::Column, 0).fitContent = true;
    grows.AddChild("cell").size = {100, 80};
    Node& below = outer.AddChild("below");
    below.size = {100, 100};
    scene.ApplyLayouts();
    EXPECT_FLOAT_EQ(grows.position.y, -200 + 40);
    EXPECT_FLOAT_EQ(below.position.y, -200 + 80 + 50) << "stacked under the grown height in the same step";

    // A hidden layout is not applied; it is applied again once shown.
    panel.SetActive(false);
    content.AddChild("row_5").size = {380, 100};
    scene.ApplyLayouts();
    EXPECT_FLOAT_EQ(content.size.y, grown);
    panel.SetActive(true);
    scene.ApplyLayouts();
    EXPECT_FLOAT_EQ(content.size.y, grown + 110);
}

// Whether a layout is shown is found again after each way a node is shown or hidden, however many steps ran
// in between with nothing changed.
TEST(SceneTest, ALayoutFollowsEveryWayItsNodeIsShownOrHidden) {
    Scene scene;
    Node& screen = scene.Root().AddChild("screen");
    Node& hidden = scene.Root().AddChild("hidden");
    hidden.SetActive(false);
    Node& column = screen.AddChild("column");
    column.size = {100, 0};
    column.Add<LayoutGroup>(LayoutKind::Column, 0).fitContent = true;
    float rows = 0;
    // Adds a row of 10 and runs three layout steps; returns whether the column grew to hold every row (those added
    // while it was hidden too).
    auto grows = [&] {
        column.AddChild("row").size = {100, 10};
        rows += 10;
        for (int i = 0; i < 3; ++i) scene.ApplyLayouts();
        return column.size.y == rows;
    };
    ASSERT_TRUE(grows());
    const struct {
        const char* what;
        std::function<void()> change;
        bool shown;
    } steps[] = {
        {"its screen hidden", [&] { screen.SetActive(false); }, false},
        {"its screen shown", [&] { screen.SetActive(true); }, true},
        {"itself hidden", [&] { column.SetActive(false); }, false},
        {"itself shown", [&] { column.SetActive(true); }, true},
        {"moved under a hidden node", [&] { column.SetParent(hidden); }, false},
        {"that node shown", [&] { hidden.SetActive(true); }, true},
        {"moved back", [&] { column.SetParent(screen); }, true},
        {"its screen destroyed", [&] { screen.Destroy(); }, false},
    };
    for (const auto& step : steps) {
        const float before = column.size.y;
        step.change();
        const bool grew = grows();
        EXPECT_EQ(grew, step.shown) << step.what;
        if (!grew) {
            EXPECT_EQ(column.size.y, before) << step.what << ": left as it was";
        }
    }
}

TEST(SceneTest, FrameComponentsTickWhileShownUntilTheirNodeGoes) {
    struct Counter final : FrameComponent {
        int ticks = 0;
        std::function<void()> onTick;
        void Tick(float) override {
            ++ticks;
            if (onTick) onTick();
        }
    };
    Scene scene;
    Node& panel = scene.Root().AddChild("panel");
    Counter& shown = scene.Root().AddChild("a").Add<Counter>();
    Counter& hidden = panel.AddChild("b").Add<Counter>();
    panel.SetActive(false);
    Counter* late = nullptr;
    shown.onTick = [&] {
        if (!late) late = &scene.Root().AddChild("c").Add<Counter>();  // joins during the run
    };
    scene.TickComponents(0.1f);
    EXPECT_EQ(shown.ticks, 1);
    EXPECT_EQ(hidden.ticks, 0) << "a hidden node's component waits";
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->ticks, 0) << "one that joins while the list runs starts on the next frame";
    panel.SetActive(true);
    scene.TickComponents(0.1f);
    EXPECT_EQ(hidden.ticks, 1);
    EXPECT_EQ(late->ticks, 1);
    // A component that destroys another's node during the run: the other is not reached after its node is gone.
    shown.onTick = [&panel, once = true]() mutable {
        if (once) panel.Destroy();
        once = false;
    };
    scene.TickComponents(0.1f);
    scene.FlushDestroyed();
    scene.TickComponents(0.1f);
    EXPECT_EQ(shown.ticks, 4);
    EXPECT_EQ(late->ticks, 3);
}

TEST(SceneTest, ComponentsAreFoundByTheirClass) {
    Node n("n");
    Image& image = n.Add<Image>();
    Text& text = n.Add<Text>("天道");
    struct Marker : Component {};
    struct Derived : Marker {};
    Derived& derived = n.Add<Derived>();
    EXPECT_EQ(n.Get<Image>(), &image);
    EXPECT_EQ(n.Get<Text>(), &text);
    EXPECT_EQ(n.Get<Button>(), nullptr);
    EXPECT_EQ(n.Get<Marker>(), &derived) << "a class that can be derived from is found through its subclasses";
    EXPECT_EQ(n.Get<Derived>(), &derived);
    // Asked again, and on nodes whose components are other classes, the answers hold.
    Node other("other");
    other.Add<Image>();
    EXPECT_EQ(other.Get<Marker>(), nullptr);
    Marker& plain = other.Add<Marker>();
    EXPECT_EQ(other.Get<Marker>(), &plain);
    EXPECT_EQ(other.Get<Derived>(), nullptr) << "a base is not its subclass";
    EXPECT_EQ(n.Get<Marker>(), &derived);
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// Held buttons, refused taps and the back key.
class PressTest : public ::testing::Test {
protected:
    // A button with a face picture and an emblem picture inside it, centred on the layout.
    Node& MakeButton(Node& parent, const std::string& name, Vec2 at = {0, 0}) {
        Node& b = Widget(parent, name, at, {200, 100});
        b.Add<Image>().tint = Color{200, 100, 50, 255};
        Widget(b, "Emblem", {0, 0}, {60, 60}).Add<Image>();
        b.Add<Button>().AddListener([this, name] { taps.push_back(name); });
        return b;
    }
    static Color Tint(Node& n) { return n.Get<Image>()->tint; }
    static Vec2 Centre(Node& n) { return n.WorldRect().Center(); }
    void Send(InputKind kind, Vec2 p) {
        scene.Queue({kind, p, 0});
        scene.RouteInput();
    }
    void Key(int key) {
        scene.Queue({InputKind::Key, {}, key});
        scene.RouteInput();
    }

    Scene scene;
    std::vector<std::string> taps;
};

TEST_F(PressTest, AHeldButtonDarkensUntilReleasedOrDraggedAway) {
    Node& b = MakeButton(scene.Root(), "btn");
    Node& emblem = *b.Find("Emblem");
    const Color face = Tint(b), mark = Tint(emblem);
    struct Case {
        const char* name;
        Vec2 moveBy;     // where the pointer goes while held (from the centre)
        bool stillHeld;  // after the move
        bool taps;       // the release taps the button
    };
    const Case cases[] = {
        {"release in place", {0, 0}, true, true},
        {"a wobble is still a tap", {4, 3}, true, true},
        {"a drag inside the button", {40, 0}, false, false},
        {"dragged off the button", {0, 300}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        taps.clear();
        Send(InputKind::PointerDown, Centre(b));
        EXPECT_EQ(scene.Held(), &b);
        EXPECT_LT(Tint(b).r, face.r);
        EXPECT_LT(Tint(emblem).g, mark.g);
        EXPECT_EQ(Tint(b).a, face.a);
        Send(InputKind::PointerMove, Centre(b) + c.moveBy);
        EXPECT_EQ(scene.Held() == &b, c.stillHeld);
        EXPECT_EQ(Tint(b) == face, !c.stillHeld);
        Send(InputKind::PointerUp, Centre(b) + c.moveBy);
        EXPECT_EQ(scene.Held(), nullptr);
        EXPECT_EQ(Tint(b), face);
        EXPECT_EQ(Tint(emblem), mark);
        EXPECT_EQ(taps.size(), c.taps ? 1u : 0u);
    }
}

TEST_F(PressTest, AHeldLookEndsWithTheButtonAndNeverOverwritesAnotherTint) {
    Node& b = MakeButton(scene.Root(), "btn");
    Send(InputKind::PointerDown, Centre(b));
    // Someone recolours the face while it is held: that colour stays after the release.
    b.Get<Image>()->tint = Color{10, 20, 30, 255};
    Send(InputKind::PointerUp, Centre(b));
    EXPECT_EQ(Tint(b), (Color{10, 20, 30, 255}));

    // A held button that is destroyed lets go first; a later release touches nothing.
    taps.clear();
    Send(InputKind::PointerDown, Centre(b));
    b.Destroy();
    scene.FlushDestroyed();
    EXPECT_EQ(scene.Held(), nullptr);
    Send(InputKind::PointerUp, {360, 640});
    EXPECT_TRUE(taps.empty());
}

TEST_F(PressTest, ARefusedTapIsHeardWithItsReasonAndShowsNoHeldLook) {
    std::vector<std::string> heard;
    scene.OnRefusedTap([&](const std::string& reason) { heard.push_back(reason); });
    Node& b = MakeButton(scene.Root(), "btn");
    Button& button = *b.Get<Button>();
    const Color face = Tint(b);
    button.interactable = false;
    Send(InputKind::PointerDown, Centre(b));
    EXPECT_EQ(scene.Held(), nullptr);
    EXPECT_EQ(Tint(b), face);
    Send(InputKind::PointerUp, Centre(b));
    button.refusal = [] { return std::string("本源不足"); };
    Tap(scene, Centre(b));
    // A toggle that is off limits is heard too, without a reason.
    Widget(scene.Root(), "toggle", {0, 300}, {100, 60}).Add<Toggle>().interactable = false;
    Tap(scene, {360, 940});
    EXPECT_EQ(heard, (std::vector<std::string>{"", "本源不足", ""}));
    EXPECT_TRUE(taps.empty());
    // An interactable button is not a refusal.
    button.interactable = true;
    Tap(scene, Centre(b));
    EXPECT_EQ(heard.size(), 3u);
    EXPECT_EQ(taps.size(), 1u);
}

TEST_F(PressTest, TheBackKeyTapsTheTopMostCloseButtonInReach) {
    MakeButton(scene.Root(), "mainBtn", {0, 400});  // a bare screen's button: not a close
    Key(kKeyBack);
    EXPECT_TRUE(taps.empty()) << "nothing to close";

    // A screen with a close button; a pop-up above it with its own close.
    Node& screen = Widget(scene.Root(), "screen", {0, 0}, {720, 1280});
    MakeButton(screen, "screenClose", {0, 500}).Get<Button>()->closesOnBack = true;
    Node& popup = Widget(scene.Root(), "popup", {0, 0}, {720, 1280});
    Node& popupClose = MakeButton(popup, "popupClose", {0, 200});
    popupClose.Get<Button>()->closesOnBack = true;
    Key(kKeyBack);
    EXPECT_EQ(taps, (std::vector<std::string>{"popupClose"}));

    // Two presses in one frame back out of both, top first, as each close hides its own.
    popupClose.Get<Button>()->AddListener([&] { popup.SetActive(false); });
    screen.Find("screenClose")->Get<Button>()->AddListener([&] { screen.SetActive(false); });
    taps.clear();
    scene.Queue({InputKind::Key, {}, kKeyBack});
    scene.Queue({InputKind::Key, {}, kKeyBack});
    scene.RouteInput();
    EXPECT_EQ(taps, (std::vector<std::string>{"popupClose", "screenClose"}));

    // A pop-up without a close covers the close beneath it: the back key leaves both alone.
    screen.SetActive(true);
    Widget(scene.Root(), "sequence", {0, 0}, {720, 1280});
    taps.clear();
    Key(kKeyBack);
    EXPECT_TRUE(taps.empty());
    EXPECT_TRUE(scene.KeyDown(kKeyBack));
}

}  // namespace
}  // namespace td
