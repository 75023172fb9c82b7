// The main screen as a player meets it: the headline values, the buttons and the screens they open, the calamity
// gauge they stir, the world refresh and its charges, the revealed buttons' slots and the first-run guide.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Scene.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "sim/TimerManager.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Drives the main screen through taps, then reads both its labels and the shared singletons the
// taps change: login data, purse, panel and clone manager. Most tests start as a returning player,
// whose guide is over; the others start a new game and pass the loading screen first. To reach a
// case quickly, tests write prices, charges or timers straight into the shared state, and run a
// frame where a label has to follow. Two tests force the random draws, so that the refreshed map
// and the gauge come out the same on each run.
class MainPanelTest : public GameFixture {
protected:
    // The two flags choose whether the tournament and task buttons are already revealed; tests
    // that tap either one must pass true for it.
    void StartReturning(bool kaiTian = false, bool renwu = false) { StartReturningPlayer(kaiTian, renwu); }
    static LoginData& Login() { return LoginGGData::instance->logindata; }
    static UIManagers& Ui() { return *UIManagers::instance; }
    static MainPanel& Main() { return *MainPanel::instance; }
    Button& MainButton(const std::string& name) {
        Button* b = game().GetScene().Find<Button>("MainPanel/" + name);
        EXPECT_NE(b, nullptr) << name;
        return *b;
    }
    // The buttons of the guide list that can be tapped now, by name.
    std::vector<std::string> Unlocked() {
        // Names come out in the order of mainBtns. Callers compare with a single name or with the
        // count, so they do not depend on that order.
        std::vector<std::string> names;
        for (Button* b : RedImgManager::instance->mainBtns)
            if (b->interactable) names.push_back(b->GetNode().Name());
        return names;
    }
};

TEST_F(MainPanelTest, AFreshGameShowsTheStartValuesAndLocksTheButtonsForTheGuide) {
    Start();
    PassLoading();
    Frame();
    EXPECT_EQ(Text("MainPanel/lingQiTxt"), "2000");
    // The total combat power is the first race's, recomputed once the roster is in: 人族's 10000 beings,
    // raised 10 % by the law of strength at level 1.
    EXPECT_EQ(Text("MainPanel/zhanLiTxt"), "1.1万");
    EXPECT_EQ(Text("MainPanel/benYuanTxt"), "0");
    EXPECT_EQ(Text("MainPanel/liangJieTxt"), "0%");
    EXPECT_EQ(Text("MainPanel/shiJieYiZhiTxt"), "0");
    EXPECT_EQ(Text("MainPanel/ciyuanNumTxt"), "3");
    // numImg and GGImg take turns: numImg shows while charges are left, GGImg when there are none.
    EXPECT_TRUE(Shown("MainPanel/numImg"));
    EXPECT_FALSE(Shown("MainPanel/GGImg"));
    EXPECT_EQ(Text("MainPanel/lingqiCostTxt"), "500");
    EXPECT_EQ(Text("MainPanel/yunYuCostTxt"), "1000灵气");
    EXPECT_TRUE(Shown("mapPanel/MapContent/mapBgPos/Map"));

    // Every one of the 21 function buttons is in the guide's list, once, and the guide's opening locks them all.
    const std::vector<Button*>& buttons = RedImgManager::instance->mainBtns;
    ASSERT_EQ(buttons.size(), 21u);
    // The count alone would still be 21 if one button were listed twice and another left out, so
    // each pair is compared by address.
    for (std::size_t i = 0; i < buttons.size(); ++i)
        for (std::size_t j = i + 1; j < buttons.size(); ++j) EXPECT_NE(buttons[i], buttons[j]);
    EXPECT_TRUE(Unlocked().empty());
}

TEST_F(MainPanelTest, WorldRefreshPricesRiseByAFifthThenAlternateAroundTenThousand) {
    StartReturning();
    // Far above the sum of the prices below, so no tap in the loop is refused for lack of energy.
    const std::int64_t plenty = 1'000'000'000;
    Ui().purse.Set(Currency::LingQi, plenty);
    // Each price is six fifths of the one before, with the fraction dropped: 864 gives 1036.8, so
    // 1036. Once a price has passed 10000 the next falls back to 10000, which gives 12000, and the
    // two then alternate.
    const std::vector<int> prices = {500,  600,  720,  864,  1036, 1243, 1491, 1789, 2146,  2575,  3090, 3708,
                                     4449, 5338, 6405, 7686, 9223, 11067, 10000, 12000, 10000, 12000};
    std::int64_t spent = 0;
    for (int price : prices) {
        // Three charges are there at the start, so the first refreshes go straight to the paid
        // press. At zero a press costs nothing and only adds a charge, which the paid press below
        // then spends; a price is therefore checked only with a charge in hand.
        if (Login().ciyuanNum <= 0) {
            const std::int64_t before = Ui().lingQi;
            Click("MainPanel/ciYuanBtn");  // the free charge
            EXPECT_EQ(Ui().lingQi, before);
            EXPECT_EQ(Login().ciyuanNum, 1);
        }
        EXPECT_EQ(Text("MainPanel/lingqiCostTxt"), std::to_string(price));
        const std::int64_t before = Ui().lingQi;
        Click("MainPanel/ciYuanBtn");
        EXPECT_EQ(before - Ui().lingQi, price) << "refresh priced " << price;
        spent += price;
    }
    // The running sum also catches energy that changes outside the single taps measured above.
    EXPECT_EQ(Ui().lingQi, plenty - spent);
}

TEST_F(MainPanelTest, WithoutChargesTheButtonGrantsAFreeChargeAndTheNextPressRefreshes) {
    StartReturning();
    Login().ciyuanNum = 0;
    Frame();
    EXPECT_TRUE(Shown("MainPanel/GGImg"));
    EXPECT_FALSE(Shown("MainPanel/numImg"));
    // The batch count tells a real refresh from a press that only grants a charge: it stays the
    // same after the first press and is one higher after the second.
    const int batches = CloneManager::instance->batchesStarted;

    Click("MainPanel/ciYuanBtn");
    EXPECT_EQ(Login().ciyuanNum, 1);
    EXPECT_EQ(Ui().lingQi, 2000);
    EXPECT_EQ(Login().lingqiCost, 500);
    EXPECT_EQ(CloneManager::instance->batchesStarted, batches);
    Frame();
    EXPECT_TRUE(Shown("MainPanel/numImg"));
    EXPECT_FALSE(Shown("MainPanel/GGImg"));
    EXPECT_EQ(Text("MainPanel/ciyuanNumTxt"), "1");

    Click("MainPanel/ciYuanBtn");
    // The second press spends the charge just granted and pays 500 of the 2000 energy; the next
    // price becomes 500 x 1.2 = 600.
    EXPECT_EQ(Login().ciyuanNum, 0);
    EXPECT_EQ(Ui().lingQi, 1500);
    EXPECT_EQ(Login().lingqiCost, 600);
    EXPECT_EQ(CloneManager::instance->batchesStarted, batches + 1);
}

TEST_F(MainPanelTest, ARefreshClearsTheDriftingCollectiblesKeepsTheWorldAndRestartsTheClocks) {
    StartReturning();
    Node& bgPos = *game().GetScene().Find("mapPanel/MapContent/mapBgPos");
    // The first two children are the halo and the map, which a refresh keeps in place. The loop
    // over pooled leftovers further down starts at index 2 for that reason.
    ASSERT_GE(bgPos.ChildCount(), 2u);
    for (int i = 0; i < 3; ++i) bgPos.AddChild("Drifting");
    // Starting values far from the expected ones, so a clock that is not restarted shows up: 5
    // must rise to about 120, and a recharge timer at 0 counts as not running.
    Login().lingqiTime = 5;
    Login().ciyuanTimer = 0;
    Ui().b = false;

    // The new batch is forced empty, so whatever is on the map afterwards was left by the old one.
    random().ForceInts({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    Click("MainPanel/ciYuanBtn");
    Frame();
    EXPECT_EQ(bgPos.Find("Drifting"), nullptr);
    EXPECT_EQ(CloneManager::instance->LiveCount(), 0);
    for (std::size_t i = 2; i < bgPos.ChildCount(); ++i)
        EXPECT_FALSE(bgPos.ChildAt(i)->ActiveSelf()) << bgPos.ChildAt(i)->Name();  // pooled, waiting
    EXPECT_EQ(bgPos.ChildAt(0)->Name(), "WorldHalo");
    EXPECT_EQ(bgPos.ChildAt(1)->Name(), "Map");
    EXPECT_NE(bgPos.Find("WorldHalo"), nullptr);
    EXPECT_TRUE(Shown("mapPanel/MapContent/Map/ciyuanFx"));
    EXPECT_TRUE(Main().ciyuanFx->Playing());
    EXPECT_TRUE(Ui().b);
    // The bounds sit one below the full values, leaving room for the time that passes during the
    // tap and the frame.
    EXPECT_GE(Login().lingqiTime, 119);
    EXPECT_GE(Login().ciyuanTimer, 179);  // the recharge countdown started from 180
    EXPECT_EQ(Login().ciyuanNum, 2);

    // A countdown already running is not restarted by the next refresh.
    Login().ciyuanTimer = 42;
    Click("MainPanel/ciYuanBtn");
    // A restarted countdown would read close to 180. The range from 41 to 42 allows only for the
    // time the tap itself takes.
    EXPECT_LE(Login().ciyuanTimer, 42);
    EXPECT_GE(Login().ciyuanTimer, 41);
}

TEST_F(MainPanelTest, NotEnoughSpiritualEnergyShowsTheTipAndChangesNothing) {
    struct Case {
        const char* button;
        // A pointer to member lets one loop check both buttons, each against the price field it
        // reads and would raise.
        int LoginData::*price;
        int cost;
    };
    const Case cases[] = {{"ciYuanBtn", &LoginData::lingqiCost, 500}, {"yunYuBtn", &LoginData::yunYULingQiCost, 1000}};
    StartReturning();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // 200 short of the price: 300 for the refresh and 800 for breeding.
        Ui().purse.Set(Currency::LingQi, c.cost - 200);
        // Batches and gauge are noted before the tap, because a refused press must leave no trace:
        // no new batch, no stir, no charge used and no higher price.
        const int batches = CloneManager::instance->batchesStarted;
        const float gauge = Ui().liangJie;
        Click(std::string("MainPanel/") + c.button);
        EXPECT_TRUE(Shown("TextTip"));
        EXPECT_EQ(Text("TextTip/Text"), "灵气不足");
        EXPECT_EQ(Ui().lingQi, c.cost - 200);
        EXPECT_EQ(Login().*c.price, c.cost);
        EXPECT_EQ(Login().ciyuanNum, 3);
        EXPECT_EQ(Ui().liangJie, gauge);
        EXPECT_EQ(CloneManager::instance->batchesStarted, batches);
        EXPECT_FALSE(Shown("YunYuPanel"));
        // Without this wait the tip of the first case could still be up and let the second pass
        // without showing its own.
        Frame(0.5f, 6);  // the tip fades before the next case
    }
}

TEST_F(MainPanelTest, BreedingPaysRaisesThePriceByAThousandAndOpensTheBreedingScreen) {
    StartReturning();
    Ui().purse.Set(Currency::LingQi, 5000);
    Click("MainPanel/yunYuBtn");
    EXPECT_TRUE(Shown("YunYuPanel"));
    EXPECT_EQ(Ui().lingQi, 4000);
    EXPECT_EQ(Login().yunYULingQiCost, 2000);
    // The smallest stir is two tenths, so 0.1 is passed by any stir and leaves room for rounding.
    EXPECT_GT(Ui().liangJie, 0.1f);
    // The label is checked only where the screen has one. It sets the energy left after paying
    // against the price just paid, 4000/1000, although the saved price has already gone up to
    // 2000.
    if (game().GetScene().Find("YunYuPanel/costLingQiTxt")) {
        EXPECT_EQ(Text("YunYuPanel/costLingQiTxt"), "4000/1000");
    }
    PickCardAndClose();
    EXPECT_EQ(Text("MainPanel/yunYuCostTxt"), "2000灵气");
}

TEST_F(MainPanelTest, OpeningAScreenStirsTheGaugeByTwoToNineTenthsAndOnlyThoseButtonsDoSo) {
    struct Case {
        const char* button;
        bool stirs;
    };
    // yunYuBtn is not listed although it stirs the gauge as well: it costs energy, and the
    // breeding test covers it.
    const Case cases[] = {
        {"lingqiBFbtn", true},   {"kaiTianBtn", true},    {"ranking", true},      {"setBtn", true},
        {"getBenYuanBtn", true}, {"diBaoBtn", true},      {"mingZhongBtn", true}, {"faZeBtn", true},
        {"zhiBaoBtn", true},     {"dongTianBtn", true},   {"shiJieBtn", true},    {"shengLingBtn", true},
        {"tianCaiBtn", false},   {"ranDomEventBtn", false}, {"game2Btn", false},  {"guanzuBtn", false},
        {"haoyouBtn", false},    {"game1Btn", false},
    };
    // The tournament button has to be revealed, since the table taps it.
    StartReturning(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Back to zero for each button, so the total belongs to that button alone and stays far
        // from the cap of 100.
        Ui().liangJie = 0;
        // One stir is 0.2 to 0.9, so ten add up to between 2 and 9. The small tolerance below
        // covers the rounding of ten float additions.
        for (int i = 0; i < 10; ++i) {
            Click(std::string("MainPanel/") + c.button);
            // Close whatever the button opened, the way a player would.
            for (Screen* s : Main().panelList)
                if (s && s->IsShown()) Click(s->Root().Name() + "/closeBtn");
            // game2Panel is looked at separately from panelList, so that the next tap starts from
            // the main screen whichever panel was opened.
            if (Main().game2Panel->IsShown()) Click("Game2Panel/closeBtn");
        }
        if (c.stirs) {
            EXPECT_GE(Ui().liangJie, 2.0f - 1e-3f);
            EXPECT_LE(Ui().liangJie, 9.0f + 1e-3f);
        } else {
            // An exact comparison is right here: a button that does not stir leaves the zero
            // untouched, with no arithmetic to round.
            EXPECT_EQ(Ui().liangJie, 0.0f);
        }
    }
}

TEST_F(MainPanelTest, TheGaugeStopsAtAHundred) {
    StartReturning();
    struct Case {
        float start;
        int drawn;  // the stir, in tenths (2 to 9)
        float expected;
    };
    // The rows lie on both sides of the cap: 99.5 + 0.5 lands on 100, 99.9 + 0.2 would be 100.1
    // and is held at 100, and 99.5 + 0.4 stays at 99.9 because the cap must not round up.
    const Case cases[] = {
        {99.5f, 5, 100.0f}, {99.9f, 2, 100.0f}, {100.0f, 9, 100.0f}, {99.5f, 4, 99.9f},
        {50.0f, 2, 50.2f},  {50.0f, 9, 50.9f},
    };
    for (const Case& c : cases) {
        Ui().liangJie = c.start;
        // Forced just before the call, so that the stir is what takes this number and no other
        // draw uses it up.
        random().ForceInts({c.drawn});
        Main().StirLiangJie();
        EXPECT_FLOAT_EQ(Ui().liangJie, c.expected) << "from " << c.start << " stirred by " << c.drawn;
    }
    // Unforced, a stir stays within its range.
    Ui().liangJie = 50;
    Main().StirLiangJie();
    EXPECT_GE(Ui().liangJie, 50.2f - 1e-4f);
    EXPECT_LE(Ui().liangJie, 50.9f + 1e-4f);
}

TEST_F(MainPanelTest, EveryButtonOpensItsScreenAndTheScreensCloseButtonClosesIt) {
    struct Case {
        const char* button;
        PanelId id;
        const char* screen;
    };
    // Button, id and screen name are all spelled out because one cannot be derived from another:
    // faZeBtn opens FaZhePanel, and lingqiBFbtn opens LingQiBaoFaPanel.
    const Case cases[] = {
        {"ranDomEventBtn", PanelId::RandomEvent, "RandomEvent"},
        {"yunYuBtn", PanelId::YunYu, "YunYuPanel"},
        {"shengLingBtn", PanelId::ShengLing, "ShengLingPanel"},
        {"shiJieBtn", PanelId::ShiJie, "ShiJiePanel"},
        {"dongTianBtn", PanelId::DongTian, "DongTianPanel"},
        {"zhiBaoBtn", PanelId::ZhiBao, "ZhiBaoPanel"},
        {"faZeBtn", PanelId::FaZhe, "FaZhePanel"},
        {"mingZhongBtn", PanelId::MingZhong, "MingZhongPanel"},
        {"diBaoBtn", PanelId::DiBao, "DiBaoPanel"},
        {"tianCaiBtn", PanelId::TianCai, "TianCaiPanel"},
        {"getBenYuanBtn", PanelId::GetBenYuan, "GetBenYuanPanel"},
        {"setBtn", PanelId::Set, "SetPanel"},
        {"ranking", PanelId::Ranking, "RankingPanel"},
        {"kaiTianBtn", PanelId::KaiTian, "KaiTianPanel"},
        {"lingqiBFbtn", PanelId::LingQiBaoFa, "LingQiBaoFaPanel"},
        {"renwuBtn", PanelId::RenWu, "RenWuPanel"},
        {"game2Btn", PanelId::Game2, "Game2Panel"},
    };
    // Both buttons that start hidden are revealed, as the table taps kaiTianBtn and renwuBtn too.
    StartReturning(true, true);
    GameWorld& world = game().World();
    // The main panel and the world each look panels up by id. Both must give the same object, or a
    // button could open one screen while other code works on another.
    for (const PanelInfo& info : kPanels) {
        ASSERT_NE(world.Panel(info.id), nullptr) << info.className;
        EXPECT_EQ(Main().PanelOf(info.id), world.Panel(info.id));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Screen* screen = world.FindScreen(c.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(world.Panel(c.id), screen);
        // Checked before the tap, so that the screen being shown afterwards is the work of this
        // button and not left from an earlier row.
        EXPECT_FALSE(screen->IsShown());
        Click(std::string("MainPanel/") + c.button);
        EXPECT_TRUE(screen->IsShown());
        if (c.id == PanelId::YunYu) {
            PickCardAndClose();  // breeding closes through the pop-up of the card picked
        } else {
            Click(std::string(c.screen) + "/closeBtn");
        }
        EXPECT_FALSE(screen->IsShown());
        EXPECT_TRUE(Shown("MainPanel"));
    }
}

TEST_F(MainPanelTest, RevealedTournamentAndTaskButtonsSitInTheirSlotsAfterARestart) {
    struct Case {
        bool kaiTian;
        bool renwu;
    };
    // All four combinations are started one by one, since placing one button must not depend on
    // whether the other is revealed.
    for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "tournament " << c.kaiTian << ", task " << c.renwu);
        StartReturning(c.kaiTian, c.renwu);
        struct Slot {
            Node* button;
            Node* slot;
            bool revealed;
        };
        // The nodes are read after the start of each round, so they belong to the game now
        // running.
        for (const Slot s : {Slot{&Main().kaiTianBtn->GetNode(), Main().kaitBtnPos, c.kaiTian},
                             Slot{&Main().renwuBtn->GetNode(), Main().renwuPos, c.renwu}}) {
            SCOPED_TRACE(s.button->Name());
            EXPECT_EQ(s.button->ActiveInHierarchy(), s.revealed);
            // A button not yet revealed only has to be hidden; where it waits is not checked.
            if (!s.revealed) continue;
            EXPECT_EQ(s.button->Parent(), s.slot);
            EXPECT_EQ(s.button->position, (Vec3{0, 0, 0}));
            EXPECT_FLOAT_EQ(s.button->scale.x, 1.2f);
            EXPECT_FLOAT_EQ(s.button->scale.y, 1.2f);
            // A zero local position says only that there is no offset from the slot. The world
            // centres show that the button really lands there on the screen, scale included.
            const Vec2 at = s.button->WorldCenter(), home = s.slot->WorldCenter();
            EXPECT_NEAR(at.x, home.x, 0.01f);
            EXPECT_NEAR(at.y, home.y, 0.01f);
        }
        if (c.renwu) Click("MainPanel/renwuBtn");  // it can be tapped where it sits
    }
}

TEST_F(MainPanelTest, TheGuidesButtonIndicesPointAtTheButtonsItsStepsName) {
    struct Case {
        int index;
        const char* button;
    };
    // The index is the number in the marker's name less two: ssfx2 on yunYuBtn is 0 and ssfx6 on
    // renwuBtn is 4. Reordering the start of mainBtns would make the guide unlock the wrong
    // buttons.
    const Case cases[] = {{0, "yunYuBtn"}, {1, "tianCaiBtn"}, {2, "ranDomEventBtn"}, {3, "ciYuanBtn"}, {4, "renwuBtn"}};
    StartReturning();
    for (const Case& c : cases) {
        RedImgManager::instance->ShowSSBtn(c.index);
        // The whole list is compared, so the button unlocked by the step before must be locked
        // again.
        EXPECT_EQ(Unlocked(), std::vector<std::string>{c.button}) << "ShowSSBtn(" << c.index << ")";
    }
    // -1 matches no button, which leaves them all locked, as at the opening of the guide.
    RedImgManager::instance->ShowSSBtn(-1);
    EXPECT_TRUE(Unlocked().empty());
    RedImgManager::instance->ShowAllBtn();
    EXPECT_EQ(Unlocked().size(), 21u);
}

TEST_F(MainPanelTest, AFirstRunWalksFromTheAbsorptionPointThroughBreedingAndMaterialsToTheWorldRefresh) {
    Start();
    PassLoading();
    ASSERT_TRUE(Unlocked().empty());
    Click("LinqQiAdd");
    // Each step leaves one button unlocked and lights the marker on it, so the player can only go
    // forward in this order.
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"yunYuBtn"});
    EXPECT_TRUE(Shown("MainPanel/ssfx2"));

    Click("MainPanel/yunYuBtn");
    EXPECT_FALSE(Shown("MainPanel/ssfx2"));
    ASSERT_TRUE(Shown("YunYuPanel"));
    // The step to the materials button is checked once the breeding screen is closed, when the
    // player is back on the main screen.
    PickCardAndClose();
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"tianCaiBtn"});
    EXPECT_TRUE(Shown("MainPanel/ssfx3"));

    Click("MainPanel/tianCaiBtn");
    EXPECT_FALSE(Shown("MainPanel/ssfx3"));
    ASSERT_TRUE(Shown("TianCaiPanel"));
    Click("TianCaiPanel/closeBtn");
    // The markers go from ssfx3 to ssfx5: ssfx4 belongs to the events button, whose step is not
    // part of this walk.
    EXPECT_EQ(Unlocked(), std::vector<std::string>{"ciYuanBtn"});
    EXPECT_TRUE(Shown("MainPanel/ssfx5"));

    Click("MainPanel/ciYuanBtn");
    EXPECT_FALSE(Shown("MainPanel/ssfx5"));
    // The flag in the save records that the guide is over, and the full count of 21 shows that the
    // last step unlocks everything, not just one more button.
    EXPECT_EQ(Login().frist, 1);
    EXPECT_EQ(Unlocked().size(), 21u);
    EXPECT_EQ(Login().ciyuanNum, 2);  // the guide's last tap is a real refresh
}

TEST_F(MainPanelTest, TheEventAndTaskButtonsEndTheirGuideStepsOnce) {
    StartReturning(false, true);
    struct Case {
        const char* button;
        int LoginData::*flag;
        // Like the flag, the mark is a pointer to member, so one loop can work on the fields of
        // both steps.
        Node* MainPanel::*mark;
        int index;
        const char* screen;
    };
    const Case cases[] = {{"ranDomEventBtn", &LoginData::eventFrist, &MainPanel::ssfx4, 2, "RandomEvent"},
                          {"renwuBtn", &LoginData::tianmoFrist, &MainPanel::ssfx6, 4, "RenWuPanel"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Sets the step up by hand: flag at 0, marker lit and only this button unlocked, without
        // waiting for an event or an invasion.
        Login().*c.flag = 0;
        (Main().*c.mark)->SetActive(true);
        RedImgManager::instance->ShowSSBtn(c.index);
        // Lit in both rounds but read only after the loop, so the renwuBtn row has to stay last
        // for that check to be about the task button.
        Main().renWuRedImg->SetActive(true);
        Click(std::string("MainPanel/") + c.button);
        EXPECT_TRUE(Shown(c.screen));
        EXPECT_FALSE((Main().*c.mark)->ActiveSelf());
        EXPECT_EQ(Login().*c.flag, 1);
        EXPECT_EQ(Unlocked().size(), 21u);
        Click(std::string(c.screen) + "/closeBtn");

        // Once the step is done, the button no longer touches the guide.
        (Main().*c.mark)->SetActive(true);
        Click(std::string("MainPanel/") + c.button);
        EXPECT_TRUE((Main().*c.mark)->ActiveSelf());
        EXPECT_EQ(Login().*c.flag, 1);
        Click(std::string(c.screen) + "/closeBtn");
        (Main().*c.mark)->SetActive(false);
    }
    EXPECT_FALSE(Main().renWuRedImg->ActiveSelf());  // the task button took its red dot away
}

TEST_F(MainPanelTest, TheManagersDriveTheMainScreensOwnWidgets) {
    Start();
    PassLoading();
    const GameManagers& gm = *GameManagers::instance;
    // The managers keep pointers of their own to these widgets. They are compared by address,
    // since a pointer to another node would have the manager update something other than what the
    // main screen holds.
    EXPECT_EQ(gm.randomRedImg, Main().randomRedImg);
    EXPECT_EQ(gm.ssfx4, Main().ssfx4);
    EXPECT_EQ(gm.ssfx6, Main().ssfx6);
    // This manager holds the button and the task panel as plain nodes, so the node of the button
    // and the root of the panel are compared; the timer manager below holds the buttons
    // themselves.
    EXPECT_EQ(gm.renwuBtn, &Main().renwuBtn->GetNode());
    EXPECT_EQ(gm.renwuPos, Main().renwuPos);
    EXPECT_EQ(gm.renWuRedImg, Main().renWuRedImg);
    EXPECT_EQ(gm.rwTimerShowTxt, Main().rwTimerShowTxt);
    EXPECT_EQ(gm.renwuPanel, &Main().renwuPanel->Root());
    // Stops the test here if there is no timer manager, since the next line dereferences it.
    ASSERT_NE(TimerManager::instance, nullptr);
    const TimerManager& tm = *TimerManager::instance;
    EXPECT_EQ(tm.kaiTianBtn, Main().kaiTianBtn);
    EXPECT_EQ(tm.timeoverTxt, Main().timeoverTxt);
    EXPECT_EQ(tm.ciyuanTimeTxt, Main().ciyuanTimeTxt);
    // The same button goes by two names: wulingBtn in the timer manager, game2Btn on the main
    // screen.
    EXPECT_EQ(tm.wulingBtn, Main().game2Btn);
    EXPECT_EQ(tm.wulingTimeTxt, Main().wulingTimeTxt);
}

}  // namespace
}  // namespace td::test
