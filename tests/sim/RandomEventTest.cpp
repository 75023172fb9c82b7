// World events: the choice of kind, the texts, the race cards and their buttons, the gifts and the resolution.
#include <gtest/gtest.h>

#include <set>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "sim/EventType2.h"
#include "sim/EventWidgets.h"
#include "sim/RandomRolePre.h"
#include "state/SlInfoData.h"
#include "WorldEventFixture.h"

namespace td::test {
namespace {

// The expected strings are built with the colouring helper itself, so these tests check which name
// and grade appear where, not the markup that a grade produces.
std::string C(int lv, const std::string& name) { return CloneManager::JudgeLvDecideColor(lv, name); }

// Each test sets the roster, forces the random draws, produces an event, reads the nodes of the
// screen by path and then ends the event. Forced numbers are consumed in the order the event code
// asks for them, so a new or reordered draw in that code shifts the meaning of every later number
// in these lists.
class RandomEventTest : public WorldEventFixture {
protected:
    // Forced race draws are indices into this order: 0 is 灵族, 1 is 妖族, 2 is 魔族. The three grades
    // differ, so a name coloured with another race's grade fails the comparison.
    void ThreeRaces() { SetRoster({Race("灵族", 1, {1000}), Race("妖族", 2, {0, 500}), Race("魔族", 3, {0, 0, 200})}); }
    // Small known catalogues, so gifts can be drawn by index.
    void Catalogues() {
        // Each catalogue has exactly two entries, so a forced 0 or 1 picks a known gift. Their
        // grades differ as well, which lets the duplicate test tell the payments apart.
        SlInfoData& info = *SlInfoData::instance;
        info._InfoQiangZhe = {QiangZhe{{1, "剑客", 5}}, QiangZhe{{2, "刀皇", 8}}};
        info._InfoMiFa = {MiFa{{1, "吐纳术", 3}}, MiFa{{3, "御剑术", 4}}};
        info._InfoQiwu = {QiWu{{1, "聚灵石", 2}}, QiWu{{6, "混沌珠", 9}}};
    }
    Button& ButtonAt(const std::string& path) { return *Find(path)->Get<Button>(); }
};

struct KindCase {
    int kind;
    // For a disaster these are the number of cards, then a race pick and a death share for each
    // card. A pick indexes the races not yet taken: in kind 6, 0 takes 灵族, then 1 takes 魔族 out of
    // {妖族, 魔族}, and the last 0 takes 妖族. The two picks of a war work the same way, so {0, 1} pits
    // 灵族 against 魔族.
    std::vector<int> draws;  // after the kind: what the kind draws
    std::string banner, headline, crisis;
    std::vector<std::string> cards;       // card nodes in pos
    // In the order of the cards, which is the order of the draws and not that of the roster.
    std::vector<std::string> cardRaces;   // their races
};

TEST_F(RandomEventTest, EachKindShowsItsTextsAndCardsAndEndsQuiet) {
    const std::string a = C(1, "灵族"), b = C(2, "妖族"), c = C(3, "魔族");
    const KindCase cases[] = {
        {1, {1, 0, 5}, "巨大海啸即将到来", "巨大海啸即将到来", "以下生灵有大危机", {"RandomRolePre_0"}, {"灵族"}},
        {2, {2, 2, 4, 1, 9}, "地震即将到来", "地震即将到来", "以下生灵有大危机",
         {"RandomRolePre_0", "RandomRolePre_1"}, {"魔族", "妖族"}},
        {3, {}, "先天奇物诞生，种族争夺奇物", "先天奇物诞生，种族争夺奇物", "各族正在争夺奇物", {}, {}},
        {4, {1}, b + "正在祈愿上天祝福", b + "以精血，命数祈愿上天祝福", "祈愿天道恩赐", {"EventType2_0"}, {"妖族"}},
        {5, {2}, c + "正在祈愿上天祝福", c + "献祭了自身族群祈求上苍的庇护", "祈愿天道恩赐", {"EventType2_0"}, {"魔族"}},
        {6, {3, 0, 3, 1, 2, 0, 1}, "即将诞生超级飓风", "即将诞生超级飓风", "以下生灵有大危机",
         {"RandomRolePre_0", "RandomRolePre_1", "RandomRolePre_2"}, {"灵族", "魔族", "妖族"}},
        {7, {1, 1, 10}, "域外小波天魔入侵", "域外小波天魔入侵", "以下生灵有大危机", {"RandomRolePre_0"}, {"妖族"}},
        {8, {2, 0}, c + "和" + a + "爆发大战", c + "和" + a + "争夺生存空间，爆发大战", "两族即将大战",
         {"EventType3_0", "EventType3_1"}, {"魔族", "灵族"}},
        {9, {0, 1}, a + "和" + c + "爆发大战", a + "和" + c + "结为世仇，爆发大战", "两族即将大战",
         {"EventType3_0", "EventType3_1"}, {"灵族", "魔族"}},
        {10, {1, 1}, b + "和" + c + "爆发大战", b + "和" + c + "结为世仇，爆发大战", "两族即将大战",
         {"EventType3_0", "EventType3_1"}, {"妖族", "魔族"}},
    };
    ThreeRaces();
    Catalogues();
    OpenEvents();
    // All kinds run in one game, so anything an event leaves behind shows up as a wrong card or
    // text in the next kind.
    for (const KindCase& k : cases) {
        SCOPED_TRACE("kind " + std::to_string(k.kind));
        // The kind is itself the first draw of ProduceEvent, so it must stand in front of the
        // kind's own draws.
        std::vector<int> draws{k.kind};
        draws.insert(draws.end(), k.draws.begin(), k.draws.end());
        Force(draws);
        gm().ProduceEvent();
        Frame();
        EXPECT_EQ(gm().eventNum, k.kind);
        EXPECT_EQ(gm().titleTipTxt->GetText(), k.banner);
        EXPECT_EQ(Text("RandomEvent/titleTxt"), k.headline);
        EXPECT_EQ(Text("RandomEvent/crisistTxt"), k.crisis);
        EXPECT_TRUE(Shown("RandomEvent/crisistBg"));
        EXPECT_TRUE(Shown("MainPanel/ranDomEventBtn/randomRedImg"));
        // This has to be an ASSERT: the loop below looks up each expected card and would
        // dereference a null node if one were absent.
        ASSERT_EQ(ChildNames("RandomEvent/pos"), k.cards);
        for (std::size_t i = 0; i < k.cards.size(); ++i) {
            auto* card = Find("RandomEvent/pos/" + k.cards[i])->Get<EventCard>();
            EXPECT_EQ(card->shengling->name, k.cardRaces[i]);
            // The grade is stored as text, so it is converted before colouring. That works here
            // because ThreeRaces gives numeric grades; std::stoi would throw on anything else.
            EXPECT_EQ(Text("RandomEvent/pos/" + k.cards[i] + "/nameTxt"), C(std::stoi(card->shengling->lvName),
                                                                            card->shengling->name));
        }

        // Ending must empty the card row, hide the crisis strip and restore the idle headline,
        // whatever the kind was.
        EndNow();
        EXPECT_TRUE(ChildNames("RandomEvent/pos").empty());
        EXPECT_FALSE(Shown("RandomEvent/crisistBg"));
        EXPECT_EQ(Text("RandomEvent/titleTxt"), "暂无事件发生");
        // Result panels are closed by hand so that one opened by this kind cannot still be up
        // during the next.
        gm().fightResultPanel->SetActive(false);
        gm().resultPanel->SetActive(false);
    }
}

TEST(EventWidgetsTest, ANameShownOnALabelReadsAsTheColouredName) {
    // Besides ordinary grades the list holds 0, 7 and a non-number, so the label and the plain
    // string must agree on odd grades too.
    for (const char* grade : {"1", "3", "6", "0", "7", "x"}) {
        ShengLing race;
        race.name = "灵族";
        race.lvName = grade;
        td::Text label;
        events::ShowColouredName(label, race);
        EXPECT_EQ(label.GetText(), events::ColouredName(race)) << grade;
        // The version serves as a change counter: if it stays equal across the second call,
        // setting the same name did not touch the label.
        const std::uint64_t version = label.Version();
        events::ShowColouredName(label, race);
        EXPECT_EQ(label.Version(), version) << "the same name again changes nothing";
    }
}

TEST_F(RandomEventTest, ACardShowsTheRaceNumbersAndTheDisasterItsDeathShare) {
    // Picture 4 is the race table's fifth race, 灵族, the first of grade 2.
    SetRoster({Race("灵族", 2, {0, 30000, 0, 0, 0, 0, 0, 100}, 4)});
    OpenEvents();
    // Kind 1, one card, race index 0, death share 7.
    Produce({1, 1, 0, 7});
    const std::string card = "RandomEvent/pos/RandomRolePre_0/";
    // 30000 × 2 + 100 × 128 = 72800, +10 % from the law of strength.
    EXPECT_EQ(Text(card + "zhanliTxt"), "总战力 8.0万");
    // The count is a plain sum over the realms without the strength weights: 30000 + 100 = 30100,
    // shown in units of ten thousand with one decimal.
    EXPECT_EQ(Text(card + "numTxt"), "总数量 3.0万");
    EXPECT_EQ(Text(card + "deadTxt"), "预计7%殒命");
    EXPECT_EQ(Text(card + "costTxt"), "10");
    EXPECT_EQ(Find(card + "icon")->Get<Image>()->picture.glyph, "灵");
}

// The number of cards is the smaller of the number drawn and the number of races: three drawn from
// two races give two cards, and two drawn from three races also give two.
TEST_F(RandomEventTest, DisasterCardsNeverShowARaceTwice) {
    struct Case {
        int races, drawn;
        std::size_t cards;
    };
    for (const Case& k : {Case{1, 3, 1}, Case{2, 3, 2}, Case{3, 2, 2}, Case{3, 3, 3}}) {
        SCOPED_TRACE(std::to_string(k.races) + " races, " + std::to_string(k.drawn) + " drawn");
        roster().clear();
        for (int i = 0; i < k.races; ++i) roster().push_back(Race("族" + std::to_string(i), 1, {100}));
        // Only the kind and the card count are fixed. Leaving the picks random lets the test
        // exercise whatever combination comes up instead of one chosen to avoid repeats.
        random().ForceInts({2, k.drawn});  // the picks and death shares are left to chance
        gm().ProduceEvent();
        // The set is keyed by the race object, so a race picked twice counts once: three cards
        // from three races reach size 3 only if all the picks differ.
        std::set<const ShengLing*> shown;
        for (Node* n : events::LiveChildren(*gm().pos)) {
            auto* card = n->Get<RandomRolePre>();
            ASSERT_NE(card, nullptr);
            shown.insert(card->shengling.get());
            // The death share is a whole percentage from 1 to 10, both ends included.
            EXPECT_GE(card->deadPro, 1);
            EXPECT_LE(card->deadPro, 10);
            EXPECT_EQ(card->deadTxt->GetText(), "预计" + std::to_string(card->deadPro) + "%殒命");
        }
        EXPECT_EQ(shown.size(), k.cards);
        EndNow();
    }
}

// Equal counts in all eight realms show that the share is taken from each realm: 7 % of 1000 is
// 70, which leaves 930 everywhere. The protected pass runs the same draws, so the shield alone
// accounts for the difference.
TEST_F(RandomEventTest, ADisasterKillsItsShareUnlessTheRaceIsProtected) {
    for (bool protect : {false, true}) {
        SCOPED_TRACE(protect ? "protected" : "unprotected");
        SetRoster({Race("灵族", 1, {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000})});
        // Exactly the price of one shield, so a successful tap leaves 0 and an unprotected run
        // leaves the 10 untouched.
        ui().purse.Set(Currency::BenYuan, 10);
        OpenEvents();
        Produce({2, 1, 0, 7});
        if (protect) {
            // The tap charges and relabels the button at once, but its effect on the race is only
            // seen when the event ends.
            Click("RandomEvent/pos/RandomRolePre_0/bihuBtn");
            EXPECT_EQ(ui().benYuan, 0);
            EXPECT_EQ(Text("RandomEvent/pos/RandomRolePre_0/bihuBtn/Text"), "已庇护");
            EXPECT_EQ(Count(*roster()[0], 0), 1000) << "nothing happens before the event ends";
        }
        EndByClock();
        // The share applies to every realm or to none; protection cancels the loss entirely and
        // does not merely reduce it.
        for (std::size_t realm = 0; realm < 8; ++realm) EXPECT_EQ(Count(*roster()[0], realm), protect ? 1000 : 930);
        // The totals are recomputed at once: 930 × 255 × 1.1 truncated.
        EXPECT_EQ(roster()[0]->AllZhanLi, protect ? "280500" : "260865");
        EXPECT_EQ(ui().benYuan, protect ? 0 : 10) << "spent origin is not refunded";
    }
}

struct ButtonCase {
    std::vector<int> draws;
    std::string button;
    std::int64_t cost;
    // A war's tap decides the fight, so its outcome is read from the fight result text, while the
    // other two buttons change their own label.
    std::string afterPath, afterText;  // what the accepted tap shows
};

TEST_F(RandomEventTest, ACardButtonIsLiveOnlyWithEnoughOriginAndUntilUsed) {
    const ButtonCase cases[] = {
        {{1, 1, 0, 3}, "RandomEvent/pos/RandomRolePre_0/bihuBtn", 10, "RandomEvent/pos/RandomRolePre_0/bihuBtn/Text",
         "已庇护"},
        {{4, 0}, "RandomEvent/pos/EventType2_0/enCiBtn", 20, "RandomEvent/pos/EventType2_0/enCiBtn/Text", "已恩赐"},
        {{8, 0, 0}, "RandomEvent/pos/EventType3_0/bihuBtn", 10, "RandomEvent/fightResultTxt", C(1, "灵族") + "获胜"},
    };
    ThreeRaces();
    Catalogues();
    OpenEvents();
    for (const ButtonCase& k : cases) {
        SCOPED_TRACE(k.button);
        // One origin short of the price, to test the exact threshold: 9 is too little for a button
        // that costs 10, and 10 is enough.
        ui().purse.Set(Currency::BenYuan, k.cost - 1);
        Produce(k.draws);
        Frame();
        Button& btn = ButtonAt(k.button);
        // The face is copied while the button is dead, as the reference for the two later checks:
        // the live button must differ from it, and the used one must match it again.
        const Picture deadFace = btn.GetNode().Get<Image>()->picture;
        EXPECT_FALSE(btn.interactable);
        EXPECT_FALSE(Shown(k.button + "/redImg"));
        Click(k.button);
        EXPECT_EQ(ui().benYuan, k.cost - 1) << "a dead button takes nothing";
        EXPECT_EQ(Text("TextTip/Text"), "本源不足") << "a dead button says why";

        ui().purse.Set(Currency::BenYuan, k.cost);
        // The button follows the purse when a frame runs, so changing the purse needs a frame
        // before the state is read.
        Frame();
        EXPECT_TRUE(btn.interactable);
        EXPECT_TRUE(Shown(k.button + "/redImg"));
        EXPECT_NE(btn.GetNode().Get<Image>()->picture, deadFace);

        ui().purse.Set(Currency::BenYuan, k.cost * 5);  // used buttons stay dead whatever the origin
        Click(k.button);
        // Five prices in the purse and four left prove that the tap charged once, for example 50
        // down to 40.
        EXPECT_EQ(ui().benYuan, k.cost * 4);
        EXPECT_EQ(Text(k.afterPath), k.afterText);
        // The card may be gone after the tap, and then btn refers to a destroyed button. The path
        // is therefore looked up again before the reference is used.
        if (Find(k.button)) {
            EXPECT_FALSE(btn.interactable);
            EXPECT_FALSE(Shown(k.button + "/redImg"));
            EXPECT_EQ(btn.GetNode().Get<Image>()->picture, deadFace);
            // The second tap is tried only while no result panel is open. Bestowing and deciding a
            // war both open one, so in practice this covers the disaster's shield button.
            if (!gm().resultPanel->ActiveSelf() && !gm().fightResultPanel->ActiveSelf()) {
                Click(k.button);
                EXPECT_EQ(Text("TextTip/Text"), k.afterText) << "a used button says it was used";
                EXPECT_EQ(ui().benYuan, k.cost * 4);
            }
        }
        EndNow();
        gm().resultPanel->SetActive(false);
        gm().fightResultPanel->SetActive(false);
    }
}

// Gifts come at two moments: at once when the player pays for a bestowal, and again at the end of
// the event whether or not he paid. A bestowed race thus ends with two of each gift, any other
// with one.
TEST_F(RandomEventTest, APrayerGrantsItsGiftsAtTheEndAndAgainWhenBestowed) {
    for (bool bestow : {false, true}) {
        SCOPED_TRACE(bestow ? "bestowed" : "not bestowed");
        SetRoster({Race("灵族", 1, {1000})});
        Catalogues();
        ui().purse.Set(Currency::BenYuan, 20);
        OpenEvents();
        Produce({5, 0});
        // randomIndex holds the roster position of the praying race, and the gifts at the end go
        // to that position.
        EXPECT_EQ(gm().randomIndex, 0);
        ShengLing& race = *roster()[0];
        if (bestow) {
            // Gifts are drawn in the order champion, art, object. Taking entry 0 of each here and
            // entry 1 at the end keeps the two rounds free of duplicates, which would pay origin
            // instead of adding an entry.
            random().ForceInts({0, 0, 0});
            Click("RandomEvent/pos/EventType2_0/enCiBtn");
            EXPECT_TRUE(Shown("RandomEvent/resultPanel"));
            EXPECT_EQ(Rows("RandomEvent/resultPos"),
                      (std::vector<std::string>{C(1, "灵族") + "诞生强者[" + C(1, "剑客") + "]",
                                                C(1, "灵族") + "钻研出秘法[" + C(1, "吐纳术") + "]",
                                                C(1, "灵族") + "获得了[" + C(1, "聚灵石") + "]"}));
            EXPECT_EQ(race.ownQiangZhe.size(), 1u);
            // 1000 × 1.2 (law 10 % + champion 5 % + art 3 % + object 2 %)
            EXPECT_EQ(race.AllZhanLi, "1200");
            EXPECT_EQ(Text("RandomEvent/pos/EventType2_0/zhanliTxt"), "总战力 1200") << "the card follows its race";
            gm().resultPanel->SetActive(false);
        }
        EndNow({1, 1, 1});
        EXPECT_EQ(race.ownQiangZhe.size(), bestow ? 2u : 1u);
        EXPECT_EQ(race.ownMiFa.size(), bestow ? 2u : 1u);
        EXPECT_EQ(race.ownQiWu.size(), bestow ? 2u : 1u);
        EXPECT_EQ(race.ownQiWu.back().name, "混沌珠");
        // Exactly three rows are expected even after a bestowal, so the second round of gifts
        // replaces the rows of the first.
        EXPECT_EQ(Rows("RandomEvent/resultPos"),
                  (std::vector<std::string>{C(1, "灵族") + "诞生强者[" + C(2, "刀皇") + "]",
                                            C(1, "灵族") + "钻研出秘法[" + C(3, "御剑术") + "]",
                                            C(1, "灵族") + "获得了[" + C(6, "混沌珠") + "]"}));
        EXPECT_FALSE(Shown("RandomEvent/resultPanel")) << "the end-of-event gifts do not open the panel";
        EXPECT_EQ(ui().benYuan, bestow ? 0 : 20);
    }
}

// A duplicate pays origin that doubles with each grade: 1 for grade 1, 2 for grade 2, 4 for grade
// 3 and 32 for grade 6. The second case draws a champion of grade 2, an art of grade 3 and an
// object of grade 6, so it pays 2 + 4 + 32 = 38.
TEST_F(RandomEventTest, AGiftAlreadyOwnedPaysOriginAndStillNamesTheEntry) {
    struct Case {
        int champion, art, object;
        std::int64_t paid;
    };
    SetRoster({Race("灵族", 1, {1000})});
    Catalogues();
    ShengLing& race = *roster()[0];
    const SlInfoData& info = *SlInfoData::instance;
    // Owning whole catalogues makes every possible draw a duplicate.
    race.ownQiangZhe = info._InfoQiangZhe;
    race.ownMiFa = info._InfoMiFa;
    race.ownQiWu = info._InfoQiwu;
    // EventThree gives to the race at randomIndex. No prayer was produced here to set it, so the
    // test does.
    gm().randomIndex = 0;
    // Grades 1 and 1 and 1 pay 1 each; 2, 3 and 6 pay 2, 4 and 32.
    for (const Case& k : {Case{0, 0, 0, 3}, Case{1, 1, 1, 38}, Case{0, 1, 1, 37}}) {
        // Starting from 5 and not from 0 shows that the payment is added to the purse and does not
        // overwrite it.
        ui().purse.Set(Currency::BenYuan, 5);
        random().ForceInts({k.champion, k.art, k.object});
        gm().EventThree();
        EXPECT_EQ(ui().benYuan, 5 + k.paid);
        EXPECT_EQ(race.ownQiangZhe.size(), 2u);
        EXPECT_EQ(race.ownMiFa.size(), 2u);
        EXPECT_EQ(race.ownQiWu.size(), 2u);
        const QiangZhe& champion = info._InfoQiangZhe[static_cast<std::size_t>(k.champion)];
        EXPECT_EQ(Rows("RandomEvent/resultPos").at(0), C(1, "灵族") + "诞生强者[" + C(champion.lv, champion.name) + "]");
        Frame();
    }
}

TEST_F(RandomEventTest, TheObjectContestGivesARandomRaceAnObject) {
    ThreeRaces();
    Catalogues();
    Produce({3});
    EXPECT_TRUE(ChildNames("RandomEvent/pos").empty());
    // The contest draws nothing but its kind at the start. The winner and then the object are
    // drawn at the end: race 1 is 妖族, and object 1 is 混沌珠.
    EndNow({1, 1});
    ASSERT_EQ(roster()[1]->ownQiWu.size(), 1u);
    EXPECT_EQ(roster()[1]->ownQiWu[0].name, "混沌珠");
    EXPECT_EQ(gm().titleTipTxt->GetText(), C(2, "妖族") + "获得了[" + C(6, "混沌珠") + "]");
    EXPECT_TRUE(gm().titleTipBg->ActiveSelf()) << "the banner slides in with the winner";
}

// Kinds 8 to 10 are the wars, and with fewer than three races the kind is drawn from 1 to 7 only.
TEST_F(RandomEventTest, WarsNeedThreeRaces) {
    for (int races : {2, 3}) {
        roster().clear();
        for (int i = 0; i < races; ++i) roster().push_back(Race("族" + std::to_string(i), 1, {100}));
        int wars = 0;
        for (int n = 0; n < 200; ++n) {
            gm().ProduceEvent();
            EXPECT_GE(gm().eventNum, 1);
            EXPECT_LE(gm().eventNum, races < 3 ? 7 : 10);
            if (gm().eventNum >= 8) ++wars;
            // Each event is carried out before the next is produced, so the 200 rounds do not pile
            // up cards or a running event.
            gm().CarryOutEvent();
            Frame();
        }
        if (races < 3) {
            EXPECT_EQ(wars, 0);
        } else {
            // About 60 wars are expected in 200 events with a standard deviation near 6.5, so a
            // limit of 30 lies more than four deviations below and a correct draw practically
            // never fails.
            EXPECT_GT(wars, 30) << "three kinds in ten are wars";
        }
    }
}

TEST_F(RandomEventTest, AnEmptyRosterGivesEventsWithoutRaces) {
    Catalogues();
    roster().clear();
    OpenEvents();
    for (int kind = 1; kind <= 10; ++kind) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // A disaster still draws how many races it threatens; the rest draw only their kind.
        if (kind == 1 || kind == 2 || kind == 6 || kind == 7) {
            // The 3 is the number of threatened races; with an empty roster it must still result
            // in no card.
            Force({kind, 3});
        } else {
            Force({kind});
        }
        gm().ProduceEvent();
        EXPECT_TRUE(ChildNames("RandomEvent/pos").empty());
        if (kind == 4 || kind == 5 || kind >= 8) {
            EXPECT_FALSE(Shown("RandomEvent/crisistBg")) << "nobody to pray or fight";
        }
        // Ending must also cope with having no race: no gift row is written and no fight result
        // opens, even for the contest and the wars.
        gm().CarryOutEvent();
        Frame();
        EXPECT_EQ(Text("RandomEvent/titleTxt"), "暂无事件发生");
        EXPECT_TRUE(Rows("RandomEvent/resultPos").empty());
        EXPECT_FALSE(Shown("RandomEvent/fightResultPanel"));
    }
}

// The first prayer leaves position 0 remembered. If the second, which finds nobody, kept that
// value, the race placed at position 0 during the event would receive its gifts.
TEST_F(RandomEventTest, APrayerWithNobodyToPrayGivesNoGiftsToARaceBornDuringIt) {
    Catalogues();
    SetRoster({Race("甲族", 1, {100})});
    OpenEvents();
    Produce({4, 0});  // 甲族 prays: the prayer's race is remembered
    EndNow({0, 0, 0});
    // The count is taken now because the roster is cleared on the next line. Checking it at the
    // end proves that the first prayer really did give gifts, without which the empty result would
    // mean little.
    const std::size_t gifted = roster()[0]->ownQiangZhe.size();
    roster().clear();
    Produce({5});  // nobody to pray
    SetRoster({Race("乙族", 1, {100})});
    EndNow({0, 0, 0});
    EXPECT_TRUE(roster()[0]->ownQiangZhe.empty()) << "a race that never prayed got gifts";
    EXPECT_EQ(gifted, 1u);
}

TEST_F(RandomEventTest, ClosingRecomputesSavesAndPutsOutTheRedDot) {
    SetRoster({Race("灵族", 1, {1000})});
    OpenEvents();
    Produce({3});
    Frame();
    // The screen's red dot is the one on its button, and the screen has no other.
    EXPECT_TRUE(Find("MainPanel/ranDomEventBtn/randomRedImg")->ActiveSelf());
    EXPECT_EQ(Find("RandomEvent/frame/redImg"), nullptr);
    // Writing the count directly leaves the stored total out of date, so the new value below can
    // only come from a recomputation on closing.
    roster()[0]->jingJieNums[7] = "10";
    Click("RandomEvent/closeBtn");
    EXPECT_FALSE(Shown("RandomEvent"));
    EXPECT_FALSE(Find("MainPanel/ranDomEventBtn/randomRedImg")->ActiveSelf());
    EXPECT_EQ(roster()[0]->AllZhanLi, "2508");  // (1000 + 10 × 128) × 1.1
    // The save is read back from disk, which shows that the total was recomputed before the file
    // was written and not after.
    EXPECT_NE(dir.Read("AllShengLing.json").find(R"("AllZhanLi":"2508")"), std::string::npos);
}

// Both quit buttons must hide their own panel and also empty the card row, here while the event
// itself has not been ended.
TEST_F(RandomEventTest, TheResultPanelsQuitButtonsClearTheCards) {
    ThreeRaces();
    Catalogues();
    ui().purse.Set(Currency::BenYuan, 20);
    OpenEvents();
    Produce({4, 0});
    Click("RandomEvent/pos/EventType2_0/enCiBtn");
    Click("RandomEvent/resultQuitBtn");
    EXPECT_FALSE(Shown("RandomEvent/resultPanel"));
    EXPECT_TRUE(ChildNames("RandomEvent/pos").empty());
    EndNow({0, 0, 0});

    // The bestowal used up the whole 20, so the purse is refilled with the price of one
    // protection.
    ui().purse.Set(Currency::BenYuan, 10);
    Produce({9, 0, 0});
    // This is the second fighter's card, so either side of a war can be protected and the tap
    // decides the fight at once.
    Click("RandomEvent/pos/EventType3_1/bihuBtn");
    ASSERT_TRUE(Shown("RandomEvent/fightResultPanel"));
    Click("RandomEvent/fightResultQuitBtn");
    EXPECT_FALSE(Shown("RandomEvent/fightResultPanel"));
    EXPECT_TRUE(ChildNames("RandomEvent/pos").empty());
}

}  // namespace
}  // namespace td::test

namespace td::test {
namespace {

class QuietEventsTest : public WorldEventFixture {};

TEST_F(QuietEventsTest, BetweenEventsTheScreenSaysWhenTheNextComes) {
    SetRoster({Race("人族", 1, {1000}), Race("妖族", 1, {1000})});
    // The fraction shows that the time is cut down to whole seconds: 150 seconds read as 02:30,
    // where rounding 150.6 up would give 02:31.
    gm().eventInterTimer = 150.6f;
    OpenEvents();
    Frame();
    ASSERT_TRUE(Shown("RandomEvent/quietPanel"));
    EXPECT_EQ(Text("RandomEvent/nextEventTxt"), "下一次天机约在02:30后");
    gm().eventInterTimer = 0.01f;  // the quiet phase ends and an event starts
    // The step is longer than the time left on the timer, so the quiet phase runs out within this
    // single frame.
    Frame(0.1f);
    EXPECT_FALSE(Shown("RandomEvent/quietPanel")) << "while an event runs its cards fill the screen";
}

}  // namespace
}  // namespace td::test
