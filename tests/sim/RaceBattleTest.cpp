// Wars between two races: who wins, what each side loses, and the favoured battle applied twice.
#include <gtest/gtest.h>

#include "engine/Button.h"
#include "resources/CloneManager.h"
#include "WorldEventFixture.h"

namespace td::test {
namespace {

std::string C(int lv, const std::string& name) { return CloneManager::JudgeLvDecideColor(lv, name); }

// The two report rows of a battle between grade-1 races, with the law of karma at its first-run level 1.
std::string WinnerRow(const std::string& name) {
    return C(1, name) + "5%凡体境生灵突破境界，1%生灵殒命，殒命中11%进入轮回，随机投胎";
}
std::string LoserRow(const std::string& name) {
    return C(1, name) + "1%凡体境生灵突破境界，5%生灵殒命，殒命中11%进入轮回，随机投胎";
}

class RaceBattleTest : public WorldEventFixture {
protected:
    // Race A (card 0) and race B (card 1) with these realm-0 counts, and a bystander; a war between A and B.
    void War(std::int64_t a, std::int64_t b) {
        SetRoster({Race("甲族", 1, {a}), Race("乙族", 1, {b}), Race("丙族", 1, {10})});
        OpenEvents();
        Produce({8, 0, 0});
    }
};

TEST_F(RaceBattleTest, FavourOrElseTheStrongerOrCardOneOnATieWins) {
    struct Case {
        std::int64_t a, b;
        int favour;  // the card the player favours, or -1
        std::string winner, loser;
    };
    const Case cases[] = {
        {1000, 1000, -1, "乙族", "甲族"},   // a tie goes to card 1
        {2000, 1000, -1, "甲族", "乙族"},
        {1000, 2000, -1, "乙族", "甲族"},
        {0, 1, -1, "乙族", "甲族"},
        {1, 0, -1, "甲族", "乙族"},
        {100000, 1000, 1, "乙族", "甲族"},  // favour beats combat power
        {1000, 100000, 0, "甲族", "乙族"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.a) + " vs " + std::to_string(k.b) + ", favour " + std::to_string(k.favour));
        ui().purse.Set(Currency::BenYuan, 10);
        War(k.a, k.b);
        if (k.favour >= 0) {
            Click("RandomEvent/pos/EventType3_" + std::to_string(k.favour) + "/bihuBtn");
            EXPECT_EQ(ui().benYuan, 0);
            EXPECT_TRUE(Shown("RandomEvent/fightResultPanel"));
            EXPECT_EQ(Text("RandomEvent/fightResultTxt"), C(1, k.winner) + "获胜");
        } else {
            EndByClock();
            EXPECT_FALSE(Shown("RandomEvent/fightResultPanel")) << "an unfavoured battle shows only in the numbers";
        }
        EXPECT_EQ(Rows("RandomEvent/fightTxtPos"), (std::vector<std::string>{WinnerRow(k.winner), LoserRow(k.loser)}));
        EXPECT_TRUE(ChildNames("RandomEvent/pos").empty()) << "the war is over";
        EXPECT_TRUE(gm().isHappenEvent);
        gm().fightResultPanel->SetActive(false);
    }
}

TEST_F(RaceBattleTest, AFavouredBattleIsAppliedTwiceAndAnUnfavouredOneOnce) {
    struct Case {
        bool favour;
        std::int64_t winner, loser;            // realm-0 counts before
        std::int64_t winnerAfter, loserAfter;  // realm 0 is never a rebirth realm, so only the battle moves it
    };
    // Winner: 5 % break through, then 1 % of the rest die; loser: 1 % and 5 %. Twice when favoured:
    // 1000 → 950 → 941 → 894 → 886 and 100000 → 99000 → 94050 → 93110 → 88455.
    for (const Case& k : {Case{true, 1000, 100000, 886, 88455}, Case{false, 1000, 500, 941, 471}}) {
        SCOPED_TRACE(k.favour ? "favoured" : "unfavoured");
        ui().purse.Set(Currency::BenYuan, 10);
        War(k.loser, k.winner);
        if (k.favour) {
            Click("RandomEvent/pos/EventType3_1/bihuBtn");
        } else {
            EndByClock();
        }
        EXPECT_EQ(Count(*roster()[1], 0), k.winnerAfter);
        EXPECT_EQ(Count(*roster()[0], 0), k.loserAfter);
        Frame(1.0f / 60, 10);
        EXPECT_EQ(Count(*roster()[1], 0), k.winnerAfter) << "nothing more happens after the war";
        gm().fightResultPanel->SetActive(false);
    }
}

TEST_F(RaceBattleTest, AWarCardNeedsTenOrigin) {
    War(1000, 1000);
    ui().purse.Set(Currency::BenYuan, 9);
    Frame();
    Button& favour = *Find("RandomEvent/pos/EventType3_0/bihuBtn")->Get<Button>();
    EXPECT_FALSE(favour.interactable);
    ui().purse.Set(Currency::BenYuan, 10);
    Frame();
    EXPECT_TRUE(favour.interactable);
    EXPECT_TRUE(Shown("RandomEvent/pos/EventType3_1/bihuBtn/redImg"));
}

}  // namespace
}  // namespace td::test
