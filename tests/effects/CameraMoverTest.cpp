// Panning the world map: the camera follows drags that start on the map, smoothly and inside its bounds.
#include <gtest/gtest.h>

#include <optional>

#include "effects/CameraMover.h"
#include "shell/NightSky.h"
#include "engine/Scene.h"
#include "shell/UIManagers.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Drives the camera through queued pointer input, as a player would. Queue does not move anything
// by itself: a test must run a Frame after Press, MoveTo or Release before it looks at the camera.
class CameraMoverTest : public GameFixture {
protected:
    // The loading screen has to be gone first, or presses would not land on the map.
    void SetUp() override {
        Start();
        PassLoading();
        Frame();
    }
    Scene& scene() { return game().GetScene(); }
    CameraMover& Camera() { return *scene().Find<CameraMover>("mapPanel/MapContent"); }
    Node& Content() { return *scene().Find("mapPanel/MapContent"); }

    // A point of the screen where a press lands on the bare map.
    Vec2 MapPoint() {
        // Tries points 20 units apart until the topmost node hit is the sky itself, since anything
        // lying over it would take the press. The answer depends on where the map has been panned
        // to, so it is looked up anew before a drag.
        Node* surface = scene().Find("mapPanel/MapContent/Sky");
        for (float y = 420; y < 900; y += 20)
            for (float x = 160; x < 560; x += 20)
                if (scene().HitTest({x, y}) == surface) return {x, y};
        // Marks the test as failed but lets it run on, hence the fallback point.
        ADD_FAILURE() << "no bare map on screen";
        return {360, 640};
    }
    Vec2 CentreOf(const std::string& path) { return scene().Find(path)->WorldRect().Center(); }
    void Press(Vec2 at) { scene().Queue({InputKind::PointerDown, at, 0}); }
    void MoveTo(Vec2 at) { scene().Queue({InputKind::PointerMove, at, 0}); }
    void Release(Vec2 at) { scene().Queue({InputKind::PointerUp, at, 0}); }
};

TEST_F(CameraMoverTest, ASlowDragIsFollowedExactly) {
    // Small steps, each below the distance that makes a press a drag: none of the movement may be lost.
    const Vec3 start = Camera().Position();
    const Vec2 p = MapPoint();
    Press(p);
    Frame();
    // 75 steps of 2 units add up to 150. The pointer goes left and the camera right by as much,
    // because the map is placed at the negative of the camera's position.
    for (int step = 1; step <= 75; ++step) {
        MoveTo({p.x - 2.0f * static_cast<float>(step), p.y});
        Frame();
    }
    // The pointer is still held during these 3 s, so the smoothing has time to catch up before the
    // comparison.
    Frame(1.0f / 60, 180);
    EXPECT_NEAR(Camera().Position().x, start.x + 150, 1);
    Release({p.x - 150, p.y});
    Frame();
}

TEST_F(CameraMoverTest, APressOnTheAbsorptionPointStopsAGlidingCamera) {
    const Vec2 p = MapPoint();
    Press(p);
    Frame();
    MoveTo({p.x - 200, p.y});
    // Three frames are too few for the smoothing to cover the 200 units, which leaves the camera
    // gliding after the release.
    Frame(1.0f / 60, 3);
    Release({p.x - 200, p.y});
    Frame();  // the camera glides on toward its target, still far ahead
    const Vec3 gliding = Camera().Position();
    // Guards the test's premise: with the camera already near its target, stopping it would prove
    // nothing.
    ASSERT_GT(Camera().targetPos.x - gliding.x, 20);
    // Looked up after the drag, so the press goes to where the point is on screen now.
    const Vec2 point = CentreOf("LinqQiAdd");
    Press(point);
    Frame();
    Release(point);
    Frame(1.0f / 60, 60);
    // The bound of 5 leaves room for a little movement around the press; running on to the old
    // target would take the camera more than 20 further.
    EXPECT_NEAR(Camera().Position().x, gliding.x, 5) << "the press set the target to where the camera was";
    EXPECT_NEAR(Camera().targetPos.x, Camera().Position().x, 1);
}

TEST_F(CameraMoverTest, TheMapFollowsADragAndTheDistantStarsDriftSlower) {
    const Vec3 start = Camera().Position();
    EXPECT_EQ(Content().position.x, -start.x);
    EXPECT_EQ(Content().position.y, -start.y);
    const Vec2 farBefore = CentreOf("mapPanel/MapContent/FarSky");
    const Vec2 p = MapPoint();
    Press(p);
    Frame();
    // Left 150 and down 60 for the pointer means +150 in x and -60 in y for the camera.
    MoveTo({p.x - 150, p.y + 60});
    Frame(1.0f / 60, 180);
    // Held still, the camera settles where the point pressed lies under the pointer again.
    EXPECT_NEAR(Camera().Position().x, start.x + 150, 3);
    EXPECT_NEAR(Camera().Position().y, start.y - 60, 3);
    EXPECT_NEAR(Content().position.x, -Camera().Position().x, 1e-3);
    EXPECT_TRUE(UIManagers::instance->followMove);
    const Vec2 farAfter = CentreOf("mapPanel/MapContent/FarSky");
    // The far stars move at 0.35 of the map's pace: 150 x 0.35 = 52.5 units to the left.
    EXPECT_NEAR(farAfter.x - farBefore.x, -150 * 0.35f, 2);
    Release({p.x - 150, p.y + 60});
    Frame();
    EXPECT_FALSE(UIManagers::instance->followMove);
    // The camera had settled before the release, so letting go must not set it moving again.
    const Vec3 settled = Camera().Position();
    Frame(1.0f / 60, 60);
    EXPECT_NEAR(Camera().Position().x, settled.x, 1);
    EXPECT_FLOAT_EQ(Camera().Position().z, CameraMover::kDepth);
}

TEST_F(CameraMoverTest, ALongDragStopsAtTheBoundsOfTheMap) {
    // Half of what the sky has beyond the layout on each axis. Farther out, the view would pass
    // the sky's edge.
    EXPECT_EQ(Camera().xMax, (NightSky::kWidth - kLayoutWidth) / 2);
    EXPECT_EQ(Camera().yMax, (NightSky::kHeight - kLayoutHeight) / 2);
    struct Case {
        Vec2 drag;
    };
    // The camera is not put back between cases, so a drag begins at the bound the one before
    // reached. Each drag is far longer than the map allows.
    for (const Case c : {Case{{-2000, 0}}, Case{{2000, 0}}, Case{{0, -3000}}, Case{{0, 3000}}}) {
        SCOPED_TRACE(testing::Message() << c.drag.x << "," << c.drag.y);
        const Vec2 p = MapPoint();
        Press(p);
        Frame();
        MoveTo(p + c.drag);
        // Checked on every frame of the 5 s, so that overshooting a bound and coming back fails
        // too.
        for (int i = 0; i < 300; ++i) {
            Frame();
            const Vec3 at = Camera().Position();
            ASSERT_GE(at.x, Camera().xMin);
            ASSERT_LE(at.x, Camera().xMax);
            ASSERT_GE(at.y, Camera().yMin);
            ASSERT_LE(at.y, Camera().yMax);
        }
        const Vec3 at = Camera().Position();
        // Pointer and camera move in opposite directions: a drag to negative x ends at xMax, one
        // to positive x at xMin. The axis not dragged is not compared with a bound.
        if (c.drag.x < 0) { EXPECT_NEAR(at.x, Camera().xMax, 0.5f); }
        if (c.drag.x > 0) { EXPECT_NEAR(at.x, Camera().xMin, 0.5f); }
        if (c.drag.y < 0) { EXPECT_NEAR(at.y, Camera().yMax, 0.5f); }
        if (c.drag.y > 0) { EXPECT_NEAR(at.y, Camera().yMin, 0.5f); }
        Release(p + c.drag);
        Frame();
    }
}

TEST_F(CameraMoverTest, EachMovingLayerIsToldHowFarItMayGoAndGoesNoFarther) {
    // A renderer's moving picture of each layer holds all it can show there: the layers' centres must stay within
    // what they were told, and reach its edges at the map's bounds.
    struct Layer {
        const char* path;
        Vec2 start{};
        // Offsets from the resting place, not screen positions: x and y are the lowest offsets,
        // and adding w and h gives the highest.
        Rect travel{};
        Vec2 lo{}, hi{};  // how far it went from the start
    };
    Layer layers[] = {{"mapPanel/MapContent/FarSky"}, {"mapPanel/MapContent/NearSky"}, {"mapPanel/MapContent/mapBgPos"}};
    for (Layer& l : layers) {
        const Node& node = *scene().Find(l.path);
        ASSERT_TRUE(node.movesWhole && node.travel) << l.path;
        // Must be read before the first drag, as the offsets below are measured from it.
        l.start = node.WorldRect().Center();
        l.travel = *node.travel;
    }
    // Two opposite diagonals are enough to bring the layers to all four edges of their travel.
    for (const Vec2 drag : {Vec2{-2000, -3000}, Vec2{2000, 3000}}) {
        const Vec2 p = MapPoint();
        Press(p);
        Frame();
        MoveTo(p + drag);
        for (int i = 0; i < 300; ++i) {
            Frame();
            for (Layer& l : layers) {
                const Vec2 c = scene().Find(l.path)->WorldRect().Center() - l.start;
                // The 0.01 allows for float rounding only.
                ASSERT_GE(c.x, l.travel.x - 0.01f) << l.path;
                ASSERT_LE(c.x, l.travel.x + l.travel.w + 0.01f) << l.path;
                ASSERT_GE(c.y, l.travel.y - 0.01f) << l.path;
                ASSERT_LE(c.y, l.travel.y + l.travel.h + 0.01f) << l.path;
                l.lo = {std::min(l.lo.x, c.x), std::min(l.lo.y, c.y)};
                l.hi = {std::max(l.hi.x, c.x), std::max(l.hi.y, c.y)};
            }
        }
        Release(p + drag);
        Frame();
    }
    for (const Layer& l : layers) {
        // Staying inside is half of the promise. Reaching the edges within 1 unit shows that the
        // travel is not stated larger than the layer uses.
        EXPECT_NEAR(l.lo.x, l.travel.x, 1) << l.path;
        EXPECT_NEAR(l.hi.x, l.travel.x + l.travel.w, 1) << l.path;
        EXPECT_NEAR(l.lo.y, l.travel.y, 1) << l.path;
        EXPECT_NEAR(l.hi.y, l.travel.y + l.travel.h, 1) << l.path;
    }
}

TEST_F(CameraMoverTest, ADragThatStartsOnAWidgetDoesNotPan) {
    const Vec3 start = Camera().Position();
    for (const char* widget : {"MainPanel/TopBar", "MainPanel/Dock", "MainPanel/setBtn"}) {
        SCOPED_TRACE(widget);
        const Vec2 p = CentreOf(widget);
        Press(p);
        Frame();
        MoveTo({p.x - 200, p.y + 100});
        // A second of frames gives a wrongly started pan time to show.
        Frame(1.0f / 60, 60);
        Release({p.x - 200, p.y + 100});
        Frame();
        // Compared exactly: the camera must not have moved at all, not merely little.
        EXPECT_EQ(Camera().Position().x, start.x);
        EXPECT_EQ(Camera().Position().y, start.y);
        EXPECT_FALSE(UIManagers::instance->followMove);
    }
}

TEST_F(CameraMoverTest, APressAnywhereStopsTheCameraWhereItIs) {
    const Vec2 p = MapPoint();
    Press(p);
    Frame();
    MoveTo({p.x - 200, p.y});
    Frame(1.0f / 60, 3);
    Release({p.x - 200, p.y});
    Frame();
    // Released early, the camera is still on its way to the target...
    ASSERT_GT(Camera().targetPos.x - Camera().Position().x, 1);
    // ...until a press on the top bar resets the target to where the camera is.
    const Vec2 bar = CentreOf("MainPanel/TopBar");
    Press(bar);
    // Press and release are queued together and handled in one frame, so even the shortest tap
    // must stop the camera.
    Release(bar);
    Frame();
    const Vec3 stopped = Camera().Position();
    Frame(1.0f / 60, 60);
    // Measured from the position after the press was handled, which is why the bound can be this
    // tight.
    EXPECT_NEAR(Camera().Position().x, stopped.x, 1e-3);
    EXPECT_NEAR(Camera().targetPos.x, stopped.x, 1e-3);
}

TEST_F(CameraMoverTest, ALongFrameJumpsStraightToTheTarget) {
    const Vec2 p = MapPoint();
    Press(p);
    Frame();
    MoveTo({p.x + 100, p.y - 100});
    Frame(1.0f / 60, 2);
    Release({p.x + 100, p.y - 100});
    Frame(1.0f / 60);
    // Dragging right puts the target to the left of the camera, so the distance is taken without
    // its sign. It must still be open for the long frame to have something to cover.
    ASSERT_GT(std::abs(Camera().targetPos.x - Camera().Position().x), 1);
    Frame(0.5f);  // MoveSpeed x 0.5 s is above 1
    // Exact equality: the long frame must land on the target, neither short of it nor past it.
    EXPECT_EQ(Camera().Position().x, Camera().targetPos.x);
    EXPECT_EQ(Camera().Position().y, Camera().targetPos.y);
}

}  // namespace
}  // namespace td::test
