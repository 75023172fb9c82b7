// The absorption point on the map (payouts, taps, its window, the guide's first step) and the energy burst.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "sim/LinqQiAdd.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// "+N", the text of a payout.
std::string Plus(std::int64_t n) {
    std::string text(1, '+');
    return text += std::to_string(n);
}

// SetUp leaves the game just past loading with the point's window freshly open. Tests then move
// time with Tick and write the point's counter, timeNum, and the window's remaining seconds,
// lingqiTime, directly when they need a given state.
class LingQiIncomeTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
        Frame();  // the point's first frame on screen opens its window
    }
    LinqQiAdd& Point() { return *static_cast<LinqQiAdd*>(game().World().FindScreen("LinqQiAdd")); }
    LoginData& Login() { return LoginGGData::instance->logindata; }
    std::int64_t LingQi() { return UIManagers::instance->lingQi; }
    // Written straight into the managers, so no upgrade has to be bought. The two values add up in
    // the payout bonus.
    void SetLevels(int worldLevel, int law) {
        UIManagers::instance->level = worldLevel;
        CloneManager::instance->fazheLv[0] = law;
    }
    // The newest "+N" over the point, or null.
    Node* LastPayoutText() {
        // Payout texts are added at the end of mapPos, so the last child is the newest.
        Node* texts = Point().mapPos;
        return texts->ChildCount() ? texts->ChildAt(texts->ChildCount() - 1) : nullptr;
    }
    // One tick of the point; returns what it paid.
    std::int64_t Tick() {
        // The payment is measured as the change of the balance over one frame of a second, so 0
        // means that this tick paid nothing.
        const std::int64_t before = LingQi();
        Frame(1.0f);
        return LingQi() - before;
    }
};

TEST_F(LingQiIncomeTest, EveryStartOpensAFreshWindowOfTwoMinutes) {
    EXPECT_EQ(Login().lingqiTime, 120);
    // A nearly spent window must not carry over into the next session, which again begins with 120
    // seconds.
    Login().lingqiTime = 7;
    Close();
    Start();
    PassLoading();
    Frame();
    EXPECT_EQ(Login().lingqiTime, 120);
}

TEST_F(LingQiIncomeTest, PaysOnEveryThirdTickWithTheWorldAndLawBonus) {
    struct Case {
        int worldLevel, law, base;
        std::int64_t paid;
    };
    // The bonus is 10 % for each world level and each law level together, with the fraction
    // dropped: level 2 and law 1 turn 200 into 260, and level 5 and law 3 turn 249 into 448
    // (448.2).
    const Case cases[] = {{0, 0, 150, 150}, {0, 0, 249, 249}, {2, 1, 200, 260}, {1, 1, 200, 240}, {5, 3, 249, 448}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.worldLevel) + " law " + std::to_string(c.law));
        SetLevels(c.worldLevel, c.law);
        // Starts the count afresh for each case, so that the third tick is the one that pays.
        Point().timeNum = 0;
        const int window = Login().lingqiTime;
        EXPECT_EQ(Tick(), 0);
        EXPECT_EQ(Tick(), 0);
        // Forced just before the paying tick, the one that draws the base amount.
        random().ForceInts({c.base});
        EXPECT_EQ(Tick(), c.paid);
        // Every tick takes a second from the window, whether it pays or not.
        EXPECT_EQ(Login().lingqiTime, window - 3);
        Node* text = LastPayoutText();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->Get<td::Text>()->GetText(), Plus(c.paid));
    }
}

TEST_F(LingQiIncomeTest, UnforcedPayoutsStayInRangeAndTheirTextMatchesTheCredit) {
    // Without levels there is no bonus, so the payout is the draw itself and must lie within 150
    // to 249. The 18 ticks below fit well inside the 120-second window.
    SetLevels(0, 0);
    for (int i = 0; i < 6; ++i) {
        Tick();
        Tick();
        const std::int64_t paid = Tick();
        EXPECT_GE(paid, 150);
        EXPECT_LE(paid, 249);
        EXPECT_EQ(LastPayoutText()->Get<td::Text>()->GetText(), Plus(paid));
    }
}

TEST_F(LingQiIncomeTest, TheFloatingTextRisesAndIsGoneAfterASecond) {
    Tick();
    Tick();
    Tick();
    Node* text = LastPayoutText();
    ASSERT_NE(text, nullptr);
    const Vec3 point = Point().Root().position;
    // The text starts at a fixed offset from the point: 10 to the left and 20 less in y.
    EXPECT_FLOAT_EQ(text->position.x, point.x - 10);
    EXPECT_FLOAT_EQ(text->position.y, point.y - 20);
    const std::size_t count = Point().mapPos->ChildCount();
    Frame(0.5f);
    // Rising makes y smaller here.
    EXPECT_LT(text->position.y, point.y - 20);
    // This brings the total to 1.1 seconds, past the text's life but short of the three ticks a
    // new payout needs, so the count can only drop by the old text.
    Frame(0.6f);
    EXPECT_EQ(Point().mapPos->ChildCount(), count - 1);
}

TEST_F(LingQiIncomeTest, TapsBringThePayoutCloserAndShortenTheWindow) {
    Tick();
    Tick();
    ASSERT_GT(Tick(), 0);  // timeNum is back to 0
    const int window = Login().lingqiTime;
    Click("LinqQiAdd");
    Click("LinqQiAdd");
    // Each tap does what a tick does to both numbers: one more on the counter and one second less
    // in the window.
    EXPECT_EQ(Point().timeNum, 2);
    EXPECT_EQ(Login().lingqiTime, window - 2);
    EXPECT_GT(Tick(), 0);  // the very next tick pays
    // Taps beyond two still count: the tick after them pays at once as well.
    for (int i = 0; i < 4; ++i) Click("LinqQiAdd");
    EXPECT_GT(Tick(), 0);
    EXPECT_EQ(Tick(), 0);
}

TEST_F(LingQiIncomeTest, TheLastSecondStillPaysThenTheWindowStaysClosedAndATapTakesItBelowZero) {
    Login().lingqiTime = 1;
    // With the counter at 2 and one second left, the same tick pays and closes the window.
    Point().timeNum = 2;
    EXPECT_GT(Tick(), 0);
    EXPECT_EQ(Login().lingqiTime, 0);
    // Five ticks are more than the three a payout takes, so a closed window really pays nothing.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Tick(), 0);
    Click("LinqQiAdd");
    EXPECT_EQ(Login().lingqiTime, -1);
    Click("LinqQiAdd");
    EXPECT_EQ(Login().lingqiTime, -2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Tick(), 0);
    // Ticks leave a closed window's number alone; only the taps took it below zero.
    EXPECT_EQ(Login().lingqiTime, -2);
    // The world refresh reopens the window; the taps made while it was closed make the first tick pay.
    Login().lingqiTime = 120;
    EXPECT_GT(Tick(), 0);
}

TEST_F(LingQiIncomeTest, TheFirstTapOfTheGuideMovesTheHighlightAndLeavesOnlyTheBreedButton) {
    ASSERT_EQ(Login().frist, 0);
    Node* ssfx1 = RedImgManager::instance->ssfx1;
    ASSERT_EQ(ssfx1, Point().ssfx1);
    EXPECT_TRUE(ssfx1->ActiveInHierarchy());
    // Stand-ins for the main screen's buttons in guide order.
    std::vector<Button*> saved = RedImgManager::instance->mainBtns;
    Button breed, roster, world;
    RedImgManager::instance->mainBtns = {&breed, &roster, &world};
    Click("LinqQiAdd");
    EXPECT_FALSE(ssfx1->ActiveSelf());
    EXPECT_TRUE(breed.interactable);
    EXPECT_FALSE(roster.interactable);
    EXPECT_FALSE(world.interactable);
    // Later taps leave the guide where it is.
    RedImgManager::instance->ShowAllBtn();
    Click("LinqQiAdd");
    EXPECT_TRUE(roster.interactable);
    // Must be reached before the local buttons go out of scope, so the checks above are EXPECTs,
    // which do not leave the test when they fail.
    RedImgManager::instance->mainBtns = saved;
}

TEST_F(LingQiIncomeTest, AfterTheGuideTheHighlightStaysHiddenAndTapsLockNothing) {
    // Set before Close so that the next start finds the guide already done; the highlight is
    // hidden during that start.
    Login().frist = 1;
    Close();
    Start();
    PassLoading();
    EXPECT_FALSE(RedImgManager::instance->ssfx1->ActiveInHierarchy());
    std::vector<Button*> saved = RedImgManager::instance->mainBtns;
    Button breed, roster;
    RedImgManager::instance->mainBtns = {&breed, &roster};
    Click("LinqQiAdd");
    EXPECT_TRUE(roster.interactable);
    RedImgManager::instance->mainBtns = saved;
}

// ---- the energy burst ----

class LingQiBaoFaTest : public LingQiIncomeTest {
protected:
    void Open() {
        OpenPanel(PanelId::LingQiBaoFa);
        Frame();
    }
};

TEST_F(LingQiBaoFaTest, OffersTwiceTheBreedingPriceAndPaysItOnAbsorb) {
    struct Case {
        int breedingPrice;
        const char* shown;
    };
    for (const Case& c : {Case{1000, "2000"}, Case{2000, "4000"}}) {
        SCOPED_TRACE(c.shown);
        // The price is set before the panel opens, since the offer shown is worked out from it.
        Login().yunYULingQiCost = c.breedingPrice;
        Open();
        EXPECT_EQ(Text("LingQiBaoFaPanel/numTxt"), c.shown);
        // A known balance makes the sum exact: 500 and an offer of 2000 give 2500.
        UIManagers::instance->purse.Set(Currency::LingQi, 500);
        Click("LingQiBaoFaPanel/xishouBtn");
        EXPECT_FALSE(Shown("LingQiBaoFaPanel"));
        EXPECT_EQ(LingQi(), 500 + 2 * c.breedingPrice);
        // The balance is saved as quoted text, and the closing quote in the pattern keeps 2500
        // from matching a longer number such as 25000.
        EXPECT_NE(dir.Read("AllDate.json").find("\"LingQi\":\"" + std::to_string(500 + 2 * c.breedingPrice) + "\""),
                  std::string::npos);
    }
}

TEST_F(LingQiBaoFaTest, ClosingPaysNothingButSaves) {
    Open();
    // Changed after opening, so finding 777 in the file proves that closing the panel wrote the
    // save.
    UIManagers::instance->purse.Set(Currency::LingQi, 777);
    Click("LingQiBaoFaPanel/closeBtn");
    EXPECT_FALSE(Shown("LingQiBaoFaPanel"));
    EXPECT_EQ(LingQi(), 777);
    EXPECT_NE(dir.Read("AllDate.json").find("\"LingQi\":\"777\""), std::string::npos);
    // Each opening offers the full amount again.
    Open();
    Click("LingQiBaoFaPanel/xishouBtn");
    // The breeding price is left as the game starts with it, 1000, so the offer is 2000.
    EXPECT_EQ(LingQi(), 777 + 2000);
}

}  // namespace
}  // namespace td::test
