// How the world drives a screen: created once, shown and hidden with one hook call each, ticked only while shown
// unless the screen asks to tick while hidden.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/Screen.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class CountingScreen : public Screen {
public:
    CountingScreen(GameContext& ctx, Node& parent, const std::string& name, bool whileHidden) :
        Screen(ctx, parent, name) {
        if (whileHidden) TickWhileHidden();
    }
    void Tick(float) override { ++ticks; }
    int created = 0, shown = 0, firstShown = 0, hidden = 0, ticks = 0;

protected:
    void OnCreated() override { ++created; }
    void OnShown() override { ++shown; }
    void OnFirstShown() override { ++firstShown; }
    void OnHidden() override { ++hidden; }
};

class ScreenLifecycleTest : public GameFixture {
protected:
    CountingScreen& Add(const char* name, bool whileHidden = false) {
        GameWorld& world = game().World();
        return world.AddScreen<CountingScreen>(world.ctx, world.screenLayer, name, whileHidden);
    }
};

TEST_F(ScreenLifecycleTest, EachHookRunsOncePerChangeOfState) {
    Start();
    PassLoading();
    CountingScreen& s = Add("Counting");
    EXPECT_FALSE(s.IsShown()) << "a screen starts hidden";
    s.Create();
    s.Create();
    EXPECT_EQ(s.created, 1);

    Frame();
    EXPECT_EQ(s.ticks, 0) << "hidden screens are not ticked";

    s.Show();
    s.Show();
    EXPECT_EQ(s.shown, 1) << "showing a shown screen again changes nothing";
    EXPECT_EQ(s.firstShown, 1);
    Frame(1.0f / 60, 2);
    EXPECT_EQ(s.ticks, 2);

    s.Hide();
    s.Hide();
    EXPECT_EQ(s.hidden, 1);
    Frame();
    EXPECT_EQ(s.ticks, 2);

    s.Show();
    EXPECT_EQ(s.shown, 2);
    EXPECT_EQ(s.firstShown, 1) << "the first-show step runs once a run";
}

TEST_F(ScreenLifecycleTest, AScreenThatAsksIsTickedWhileHidden) {
    Start();
    CountingScreen& s = Add("Background", true);
    Frame(1.0f / 60, 3);
    EXPECT_FALSE(s.IsShown());
    EXPECT_EQ(s.ticks, 3);
}

TEST_F(ScreenLifecycleTest, EveryScreenOfTheGameIsCreatedBeforeTheFirstFrame) {
    Start();
    // The rewards screen puts its red dot on the main screen's button when it is created.
    EXPECT_NE(game().GetScene().Root().Find("MainPanel/getBenYuanBtn/outRedImg"), nullptr);
}

}  // namespace
}  // namespace td::test
