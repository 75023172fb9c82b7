// World phenomena on the map: the one gate, the devouring pop-up, the devour's outcome and its world will by tier,
// and the gate opening again however a mini-game ends.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/InputEvent.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "app/GameWorld.h"
#include "engine/Screen.h"
#include "minigames/PoWorld.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"
#include "minigames/PhenomenonMap.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Follows phenomena on the map from placing and tapping to the end of their game. The shared state
// is the gate, UIManagers::b: a tap that opens a game sets it to false, and it must be true again
// after every ending. A planet's tap also takes two random numbers, the success number and the
// draw, which settle the free devour before a button is pressed. A devour pays its world will only
// when the planet has flown in, so tests read the old amount first and then run frames. Each test
// starts on a cleared map.
class PhenomenaTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        ClearPhenomena();  // only the phenomena a test places
        // Removal takes effect at the end of a frame, so one has to pass before the map is really
        // clear.
        Frame();
    }
    UIManagers& Ui() { return *UIManagers::instance; }
    // A phenomenon of a kind placed on the map through the spawner's hook, as a batch places it.
    Node& Place(World kind, Vec2 at = {0, -200}) {
        Node* node = PlacePhenomenon(kind, at);
        EXPECT_NE(node, nullptr);
        return *node;
    }
    // Taps a planet with its success number and free-devour draw forced.
    void TapPlanet(Node& planet, int a, int r) {
        // Forced before the click, because the tap itself draws them: the success number first,
        // then the number compared with it.
        random().ForceInts({a, r});
        Click(planet.Path());
    }
    // Whether a phenomenon is still on the map (compared by address: a removed one is gone).
    bool OnMap(const Node* node) {
        for (const auto& child : MainPanel::instance->mapBgPos->Children())
            if (child.get() == node) return true;
        return false;
    }
    // 40 frames of 0.1 s make 4 seconds, which leaves a second to spare.
    void RunDevour() { Frame(0.1f, 40); }  // shake 2 s, fly 1 s
};

TEST_F(PhenomenaTest, APlanetTapShowsItsPopupWithTheChanceAndClosesTheGate) {
    struct Case {
        World kind;
        int a;
        const char* name;
        const char* des;
    };
    // The success number counts tenths, so 4 is shown as 40%. The draw of 10 is above each number
    // used here, yet the pop-up looks the same, since it shows the chance and not the outcome.
    const Case cases[] = {{World::PoWorld, 1, "破碎星球", "成功概率为10%"},
                          {World::GoddWorld, 4, "完整星球", "成功概率为40%"},
                          {World::PoWorld, 3, "破碎星球", "成功概率为30%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + std::string(" ") + c.des);
        Node& planet = Place(c.kind);
        TapPlanet(planet, c.a, 10);
        EXPECT_FALSE(Ui().b);
        EXPECT_EQ(Ui().randonNum, c.a);
        EXPECT_TRUE(Shown("OtherWorld"));
        EXPECT_EQ(Text("OtherWorld/names"), c.name);
        EXPECT_EQ(Text("OtherWorld/des"), c.des);
        EXPECT_EQ(Text("OtherWorld/btnTxt"), "免费吞噬");
        EXPECT_EQ(Text("OtherWorld/look_Txt"), "强制吞噬");
        // Dismissed: the planet goes, nothing is paid, the gate opens.
        const int will = Ui().wordsYiZhi;
        Click("OtherWorld/Frame");
        EXPECT_FALSE(Shown("OtherWorld"));
        EXPECT_TRUE(Ui().b);
        EXPECT_FALSE(OnMap(&planet));
        EXPECT_EQ(Ui().wordsYiZhi, will);
    }
}

TEST_F(PhenomenaTest, TheFreeDevourSucceedsWhenTheDrawIsAtMostTheSuccessNumber) {
    struct Case {
        int a, r;
        bool success;
    };
    // The pairs sit on both sides of the limit: with success number 4 a draw of 4 still succeeds
    // and 5 fails.
    const Case cases[] = {{1, 1, true}, {1, 2, false}, {4, 4, true}, {4, 5, false}, {2, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("a " + std::to_string(c.a) + " r " + std::to_string(c.r));
        Node& planet = Place(World::GoddWorld);
        TapPlanet(planet, c.a, c.r);
        // Already decided by the tap; the button below only plays the outcome out.
        EXPECT_EQ(Ui().tunShiTrue, c.success);
        const int will = Ui().wordsYiZhi;
        Click("OtherWorld/get");
        EXPECT_FALSE(Shown("OtherWorld"));
        EXPECT_FALSE(Ui().b) << "the gate stays closed while the planet is devoured";
        RunDevour();
        EXPECT_TRUE(Ui().b);
        EXPECT_FALSE(OnMap(&planet));
        // The gain is 1 because the world is still in its lowest tier.
        EXPECT_EQ(Ui().wordsYiZhi, will + (c.success ? 1 : 0));
        EXPECT_EQ(Text("Overlay/TextTip/Text"), c.success ? "获取世界意志+1点" : "吞噬失败");
    }
}

TEST_F(PhenomenaTest, AForcedDevourAlwaysSucceedsWithTheWorldWillOfTheTier) {
    // The tier follows the world level: from 10, 25, 45, 70 and 100 on.
    const int levelOfTier[] = {1, 10, 25, 45, 70, 100};
    // The gain doubles with each tier, so level 45 is tier 3 and pays 8.
    const int willByTier[] = {1, 2, 4, 8, 16, 32};
    for (int tier = 0; tier < 6; ++tier) {
        SCOPED_TRACE("tier " + std::to_string(tier));
        Ui().level = levelOfTier[tier];
        // The tier is worked out from the level during a frame, so the planet must not be placed
        // before this one has run.
        Frame();
        ASSERT_EQ(CloneManager::instance->shijieType, tier);
        // Placed off the centre, so the flight can be seen as a falling x.
        Node& planet = Place(World::PoWorld, {120, 80});
        TapPlanet(planet, 1, 10);  // the free devour would fail
        const int will = Ui().wordsYiZhi;
        Click("OtherWorld/look_Btn");
        // Success is announced on the press, but the world will is paid only on arrival.
        EXPECT_EQ(Text("Overlay/TextTip/Text"), "吞噬成功");
        // It shakes where it is for 2 seconds, then flies to the centre of its layer in 1 second.
        Frame(0.5f, 2);
        // About one second in, the planet is still shaking and nothing has been paid.
        EXPECT_EQ(Ui().wordsYiZhi, will);
        Frame(1.0f, 1);
        Frame(0.5f, 1);
        // About 2.5 seconds in, it is halfway through its flight: it has left x = 120, and the
        // gate is still closed.
        EXPECT_LT(planet.position.x, 120.0f);
        EXPECT_FALSE(Ui().b);
        // One more second takes it past the 3 seconds of shaking and flying.
        Frame(0.5f, 2);
        EXPECT_EQ(Ui().wordsYiZhi, will + willByTier[tier]);
        EXPECT_EQ(Text("Overlay/TextTip/Text"), "获取世界意志+" + std::to_string(willByTier[tier]) + "点");
        EXPECT_TRUE(Ui().b);
    }
}

TEST_F(PhenomenaTest, WhileTheGateIsClosedOtherPhenomenaIgnoreTaps) {
    // The two stand far apart, so that a tap on one cannot land on the other.
    Node& planet = Place(World::PoWorld, {-150, -150});
    Node& vortex = Place(World::XuanWo, {150, 150});
    TapPlanet(planet, 2, 1);
    Click("OtherWorld/get");
    ASSERT_FALSE(Ui().b);
    // The map is reachable again while the planet shakes; the vortex does not open.
    Click(vortex.Path());
    EXPECT_FALSE(Shown("TanShuoPanel"));
    // An ignored tap must not use the vortex up; the same one opens once the gate does.
    EXPECT_TRUE(OnMap(&vortex));
    RunDevour();
    EXPECT_TRUE(Ui().b);
    Click(vortex.Path());
    EXPECT_TRUE(Shown("TanShuoPanel"));
}

TEST_F(PhenomenaTest, LightningAndVorticesLeaveTheMapOnTheirTapAndOpenTheirGames) {
    Node& lightning = Place(World::ShanDian);
    Click(lightning.Path());
    EXPECT_TRUE(Shown("SmileGame"));
    // Unlike a planet, which stays on the map behind its pop-up, lightning is used up by the tap
    // itself.
    EXPECT_FALSE(OnMap(&lightning));
    EXPECT_FALSE(Ui().b);
    Click("SmileGame/Frame/closeGame");
    EXPECT_TRUE(Ui().b);

    Node& vortex = Place(World::XuanWo);
    Click(vortex.Path());
    EXPECT_TRUE(Shown("TanShuoPanel"));
    EXPECT_FALSE(OnMap(&vortex));
    EXPECT_FALSE(Ui().b);
}

TEST_F(PhenomenaTest, TheGateOpensAgainWhicheverWayAMiniGameEnds) {
    struct Case {
        const char* how;
        World kind;
        std::function<void()> end;
    };
    // Hiding a screen directly skips its buttons, so those cases show that the gate does not
    // depend on a button handler.
    const Case cases[] = {
        {"repair closed by its button", World::ShanDian, [this] { Click("SmileGame/Frame/closeGame"); }},
        {"repair hidden by other code", World::ShanDian,
         [this] { game().World().FindScreen("SmileGame")->Hide(); }},
        {"exploration dismissed", World::XuanWo, [this] { Click("TanShuoPanel/targetTr"); }},
        {"exploration hidden by other code", World::XuanWo,
         [this] { game().World().FindScreen("TanShuoPanel")->Hide(); }},
        {"planet dismissed", World::PoWorld, [this] { Click("OtherWorld/Frame"); }},
        {"planet pop-up hidden by other code", World::GoddWorld,
         [this] { game().World().FindScreen("OtherWorld")->Hide(); }},
        {"planet devoured", World::PoWorld, [this] {
             Click("OtherWorld/look_Btn");
             RunDevour();
         }},
        {"planet leaves the map mid-devour (a world refresh)", World::GoddWorld, [this] {
             Click("OtherWorld/look_Btn");
             Frame(0.5f);
             // Poword is the planet being devoured. Without it the flight never arrives, so the
             // gate must open by another way than the arrival.
             Ui().Poword->Destroy();
             Frame();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        Node& node = Place(c.kind);
        // Only planets draw numbers on their tap. The draw of 5 is above 2, so the free devour
        // would fail; the cases that devour use the forced one.
        if (IsPlanet(c.kind)) random().ForceInts({2, 5});
        Click(node.Path());
        // Asserted, since a tap that missed would leave the gate open and let the check after the
        // ending pass for nothing.
        ASSERT_FALSE(Ui().b);
        c.end();
        EXPECT_TRUE(Ui().b);
        EXPECT_FALSE(Shown("OtherWorld"));
        EXPECT_FALSE(Shown("SmileGame"));
        EXPECT_FALSE(Shown("TanShuoPanel"));
        // A planet let go without a dismissal stays; the next case starts on a clear map.
        ClearPhenomena();
        // Lets the removal finish before the next case places its phenomenon.
        Frame();
    }
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

TEST_F(PhenomenaTest, ClosingTheGameMidDevourKeepsTheWorldWillItWon) {
    Node& planet = Place(World::GoddWorld);
    // With a draw of 10 the free devour would fail, so the gain can only come from the forced one.
    TapPlanet(planet, 1, 10);
    const int will = Ui().wordsYiZhi;
    Click("OtherWorld/look_Btn");
    // About one of the 2 seconds of shaking, so the gain has not been paid when the game closes.
    Frame(0.5f, 2);  // still shaking
    Close();
    Start();
    PassLoading();
    // The new run has no planet to finish the flight, so the point must have been kept across the
    // restart.
    EXPECT_EQ(Ui().wordsYiZhi, will + 1);
    // The closed gate must not carry over, or no phenomenon would answer a tap in the new run.
    EXPECT_TRUE(Ui().b);
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

TEST_F(PhenomenaTest, TheBackKeyEndsEachPhenomenonGameAndTheGateOpens) {
    // One kind for each of the three screens; the other planet kind shares the pop-up.
    for (World kind : {World::ShanDian, World::XuanWo, World::PoWorld}) {
        SCOPED_TRACE(static_cast<int>(kind));
        Node& node = Place(kind);
        const bool planet = IsPlanet(kind);
        if (planet) random().ForceInts({2, 5});
        Click(node.Path());
        ASSERT_FALSE(Ui().b);
        game().GetScene().Queue({InputKind::Key, {}, kKeyBack});
        Frame();
        EXPECT_TRUE(Ui().b);
        EXPECT_FALSE(Shown("SmileGame") || Shown("TanShuoPanel") || Shown("OtherWorld"));
        if (planet) {
            // The back key counts as a dismissal here, whereas merely hiding the pop-up leaves the
            // planet on the map.
            EXPECT_FALSE(OnMap(&node)) << "the planet is let go";
        }
    }
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

TEST_F(PhenomenaTest, TheDevouringPopupOpensSlightlySmallAndGrowsInHalfASecond) {
    Node& planet = Place(World::PoWorld);
    TapPlanet(planet, 2, 5);
    Node* frame = game().GetScene().Find("OtherWorld/Frame");
    ASSERT_NE(frame, nullptr);
    // The tap's own frame may already have grown it a little past its starting size, so a narrow
    // range is checked and not an exact value.
    EXPECT_GT(frame->scale.x, 0.95f);
    EXPECT_LT(frame->scale.x, 0.96f);
    Frame(0.2f);
    EXPECT_LT(frame->scale.x, 1.0f) << "still growing after 0.2 s";
    // 0.2 + 0.3 makes the full half second, after which the scale must be exactly 1 and not just
    // near it.
    Frame(0.3f);
    EXPECT_FLOAT_EQ(frame->scale.x, 1.0f);
    EXPECT_FLOAT_EQ(frame->scale.y, 1.0f);
}

}  // namespace
}  // namespace td::test
