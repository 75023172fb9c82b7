// Realm advancement, breakthroughs at a race's grade, mass deaths with reincarnation and the report row.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resources/CloneManager.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

using Counts = std::vector<std::string>;

// Grade and level are separate inputs: the grade is text and selects the realm for breakthroughs
// and rebirth, while the level sets the rate of advancement. The race is not added to the roster,
// so a test that needs it there must do so itself.
std::shared_ptr<ShengLing> Race(const std::string& name, const std::string& grade, Counts counts, int level = 1) {
    auto sl = std::make_shared<ShengLing>();
    sl->name = name;
    sl->lvName = grade;
    sl->LeveL = level;
    sl->jingJieNums = std::move(counts);
    return sl;
}

// One entry for each of the eight realms, kept as decimal strings just as the race stores them.
Counts Same(const std::string& n) { return Counts(8, n); }

// The methods under test live on the running game's managers, so the fixture starts the game and
// runs three frames. Tests then call those methods directly on races they build, which keeps the
// results independent of the normal course of play.
class RealmTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        Frame(1.0f / 60, 3);
    }
    GameManagers& gm() { return *GameManagers::instance; }
    std::vector<std::shared_ptr<ShengLing>>& roster() { return JsonManager::instance->allShengLing.ShengLingList; }
    // Entry 3 is the law that raises the rebirth share: 10 % at level 0, plus one point per level,
    // so level 5 gives 15 %.
    void SetKarmaLaw(int level) { CloneManager::instance->fazheLv[3] = level; }
};

// Every realm below the top sends a truncated share upwards. With equal counts and rates the
// middle realms gain what they lose: at 1.5 % of 1000 realm 0 drops by 15, the top gains 15 and
// the rest stay. At level 5 realm 5 receives 2700 and sends 2100, hence 100600.
TEST_F(RealmTest, AdvancementMovesEachRealmsShareUpOneRealm) {
    struct Case {
        const char* what;
        int level;
        std::shared_ptr<ZhiBao> fortune;
        Counts before;
        Counts after;
    };
    // The grade lv comes first in this helper's parameters, but the struct takes level before lv,
    // so the two are swapped on the way in.
    const auto treasure = [](int lv, int level) {
        return std::make_shared<ZhiBao>(ZhiBao{"乾坤珠", "气运至宝", level, lv, "先天至宝", 0});
    };
    const Case cases[] = {
        {"66 beings at 1.5 % move none", 1, nullptr, Same("66"), Same("66")},
        {"level 1, 1000 each", 1, nullptr, Same("1000"),
         {"985", "1000", "1000", "1000", "1000", "1000", "1000", "1015"}},
        // Rates 2.7 for realms 0 to 4, 2.1 for realm 5, 1.8 for realm 6.
        {"level 5", 5, nullptr, Same("100000"),
         {"97300", "100000", "100000", "100000", "100000", "100600", "100300", "101800"}},
        // a = 3 + 20 - 10 = 13: 14.5 % of every realm.
        {"fortune treasure lv 3 level 2", 1, treasure(3, 2), Same("1000"),
         {"855", "1000", "1000", "1000", "1000", "1000", "1000", "1145"}},
        {"treasure of lv 0 gives nothing", 1, treasure(0, 6), Same("1000"),
         {"985", "1000", "1000", "1000", "1000", "1000", "1000", "1015"}},
        // Shares come from the counts before the step: realm 1 gets realm 0's 15 and gives nothing.
        {"only realm 0 peopled", 1, nullptr, {"1000", "0", "0", "0", "0", "0", "0", "0"},
         {"985", "15", "0", "0", "0", "0", "0", "0"}},
        {"the top realm does not advance", 1, nullptr, {"0", "0", "0", "0", "0", "0", "0", "5000"},
         {"0", "0", "0", "0", "0", "0", "0", "5000"}},
    };
    for (const Case& c : cases) {
        auto sl = Race("人族", "1", c.before, c.level);
        sl->qiyunZhiBao = c.fortune;
        gm().JingJiePromote(*sl);
        EXPECT_EQ(sl->jingJieNums, c.after) << c.what;
    }
}

TEST_F(RealmTest, AdvancementOfHugeCountsWrapsInsteadOfOverflowing) {
    // Near the 64-bit limit the top realm's gain wraps around (as every population sum does) rather than
    // being undefined; the step still moves beings without creating or losing any, counted modulo 2^64.
    auto sl = Race("人族", "1", Same("9223372036854775807"));
    gm().JingJiePromote(*sl);
    // The sum is unsigned because unsigned arithmetic wraps by definition, whereas adding these
    // counts as signed values would itself be undefined behaviour.
    std::uint64_t total = 0;
    for (const auto& c : sl->jingJieNums) total += static_cast<std::uint64_t>(std::stoll(c));
    EXPECT_EQ(total, 8 * static_cast<std::uint64_t>(INT64_MAX));
    // Without this check a step that moved nobody would also pass, since the total would be
    // unchanged.
    EXPECT_NE(sl->jingJieNums[7], "9223372036854775807");
}

// For grade g the given percentage of realm g - 1 moves into realm g, and the name of realm g is
// returned. Grade 2 at 1 % takes 10 of the 1000 in realm 1, leaving 990 and 1010. Any grade
// outside 1 to 6, including empty or non-numeric text, moves nobody and returns an empty name.
TEST_F(RealmTest, BreakthroughAtTheGradeMovesFromTheRealmBelowAndNamesIt) {
    struct Case {
        const char* grade;
        int precent;
        const char* name;
        Counts after;
    };
    const Case cases[] = {
        {"1", 5, "凡体境", {"950", "1050", "1000", "1000", "1000", "1000", "1000", "1000"}},
        {"2", 1, "筑基境", {"1000", "990", "1010", "1000", "1000", "1000", "1000", "1000"}},
        {"3", 5, "元婴境", {"1000", "1000", "950", "1050", "1000", "1000", "1000", "1000"}},
        {"4", 5, "地仙境", {"1000", "1000", "1000", "950", "1050", "1000", "1000", "1000"}},
        {"5", 1, "天仙境", {"1000", "1000", "1000", "1000", "990", "1010", "1000", "1000"}},
        {"6", 5, "真仙境", {"1000", "1000", "1000", "1000", "1000", "950", "1050", "1000"}},
        {"7", 5, "", Same("1000")},
        {"0", 5, "", Same("1000")},
        {"", 5, "", Same("1000")},
        {"x1", 5, "", Same("1000")},
    };
    for (const Case& c : cases) {
        auto sl = Race("妖族", c.grade, Same("1000"));
        EXPECT_EQ(gm().JudgeLvNameJingJie(*sl, c.precent), c.name) << "grade " << c.grade;
        EXPECT_EQ(sl->jingJieNums, c.after) << "grade " << c.grade;
    }
    // The example of a fresh grade-1 race: 1000 and 0 become 950 and 50.
    auto fresh = Race("人族", "1", {"1000", "0", "0", "0", "0", "0", "0", "0"});
    EXPECT_EQ(gm().JudgeLvNameJingJie(*fresh, 5), "凡体境");
    EXPECT_EQ(fresh->jingJieNums[0], "950");
    EXPECT_EQ(fresh->jingJieNums[1], "50");
}

// Deaths are truncated realm by realm and then summed, and the rebirth share is taken from that
// sum and truncated once more. At 60 % each realm of 1000 loses 600, so 4800 die and 10 % of them,
// 480, are reborn.
TEST_F(RealmTest, MassDeathKillsAShareOfEveryRealmAndRebornsSomeInARandomRace) {
    struct Case {
        const char* what;
        int law;
        int precent;
        Counts victim;
        Counts victimAfter;
        std::string targetRealm2;  // the target race is of grade 2: the reborn land in realm 2
    };
    const Case cases[] = {
        {"19 at 5 % kills none", 0, 5, Same("19"), Same("19"), "0"},
        // 8 x 100 dead; law level 0 gives 10 % reborn, level 5 gives 15 %.
        {"law level 0", 0, 5, Same("2000"), Same("1900"), "80"},
        {"law level 5", 5, 5, Same("2000"), Same("1900"), "120"},
        {"a demon battle's 60 %", 0, 60, Same("1000"), Same("400"), "480"},
        {"truncation in every realm", 0, 10, {"19", "9", "0", "0", "0", "0", "0", "105"},
         {"18", "9", "0", "0", "0", "0", "0", "95"}, "1"},  // 1 + 0 + 10 = 11 dead, 1.1 reborn
    };
    for (const Case& c : cases) {
        SetKarmaLaw(c.law);
        auto victim = Race("人族", "1", c.victim);
        auto target = Race("羽族", "2", Same("0"));
        roster() = {victim, target};
        // The single draw picks the race of rebirth by its roster position, so 1 is the target and
        // not the victim.
        random().ForceInts({1});
        gm().TotalDeadDat(*victim, c.precent);
        EXPECT_EQ(victim->jingJieNums, c.victimAfter) << c.what;
        // The whole list is compared, so the reborn must land in the realm of the target's grade
        // and nowhere else.
        Counts expected = Same("0");
        expected[2] = c.targetRealm2;
        EXPECT_EQ(target->jingJieNums, expected) << c.what;
    }
}

// Rebirth comes after the deaths: realm 3 falls to 900 and then gains 80. Adding the newborns
// first would subject them to the same 10 % and give 972, not 980.
TEST_F(RealmTest, ARaceCanBeRebornIntoItselfAtTheRealmOfItsGrade) {
    SetKarmaLaw(0);
    auto victim = Race("人族", "3", Same("1000"));
    auto other = Race("羽族", "1", Same("0"));
    roster() = {victim, other};
    random().ForceInts({0});
    gm().TotalDeadDat(*victim, 10);
    // 800 dead, 80 reborn into realm 3 of the same race.
    EXPECT_EQ(victim->jingJieNums, (Counts{"900", "900", "900", "980", "900", "900", "900", "900"}));
    EXPECT_EQ(other->jingJieNums, Same("0"));
}

// With no race to be born into, the dead are simply lost, and the random pick returns null, which
// callers have to expect.
TEST_F(RealmTest, MassDeathOnAnEmptyRosterStillKills) {
    auto victim = Race("人族", "1", Same("1000"));
    roster().clear();
    gm().TotalDeadDat(*victim, 5);
    EXPECT_EQ(victim->jingJieNums, Same("950"));
    EXPECT_EQ(gm().RandomRace(), nullptr);
}

// The order is breakthrough, death, rebirth, each working on the counts left by the step before.
// In the first case 1 % of 950 and of 1050 kills 9 and 10, leaving 941 and 1040, and the 2 reborn
// raise the latter to 1042.
TEST_F(RealmTest, TheReportNamesTheRaceTheSharesAndTheRebirthAndAppliesBoth) {
    struct Case {
        int p, d, law;
        const char* text;
        Counts after;
    };
    const Case cases[] = {
        // Winner: 50 of 1000 break through (950, 1050), then 9 + 10 die, and 11 % of those 19 are reborn
        // in realm 1 (grade 1): 2.
        {5, 1, 1, "<color=#FFFFFF>人族</color>5%凡体境生灵突破境界，1%生灵殒命，殒命中11%进入轮回，随机投胎",
         {"941", "1042", "0", "0", "0", "0", "0", "0"}},
        // Loser: 10 break through (990, 1010), 49 + 50 die, law level 4: 14 % of 99 reborn, 13.
        {1, 5, 4, "<color=#FFFFFF>人族</color>1%凡体境生灵突破境界，5%生灵殒命，殒命中14%进入轮回，随机投胎",
         {"941", "973", "0", "0", "0", "0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SetKarmaLaw(c.law);
        auto sl = Race("人族", "1", {"1000", "1000", "0", "0", "0", "0", "0", "0"});
        // With only one race in the roster the reborn must return to it, so no draw has to be
        // forced.
        roster() = {sl};
        // One call both changes the counts and returns the text, so it must run exactly once per
        // report; a second call would apply the losses again.
        EXPECT_EQ(gm().BreakthroughReport(*sl, c.p, c.d), c.text);
        EXPECT_EQ(sl->jingJieNums, c.after) << c.p << "/" << c.d;
    }
}

TEST_F(RealmTest, WithoutLawsLoadedNoneAreAddedToTheRebirthShare) {
    // The list is emptied, not zeroed, so reading the law's level must tolerate a missing entry
    // and count it as 0, which leaves the base share of 10 %.
    CloneManager::instance->fazheLv.clear();
    auto sl = Race("人族", "1", Same("1000"));
    roster() = {sl};
    const std::string row = gm().BreakthroughReport(*sl, 1, 5);
    EXPECT_NE(row.find("殒命中10%进入轮回"), std::string::npos) << row;
}

}  // namespace
}  // namespace td::test
