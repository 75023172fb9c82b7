// Creating, reloading and removing races.
#include <gtest/gtest.h>

#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// Loads a first-run game with its single race before each test, then creates and removes races
// through JsonManager and compares the live roster, the name list and the written file. Creation
// takes two paths: Init() and its sister methods append and write at once, while LoadSave() reads
// the roster file again first and finishes in a later frame. Roster() returns the live list
// itself, so a test can change a race in memory without saving it.
class RosterTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        Frame(1.0f / 60, 3);
    }
    std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }
};

TEST_F(RosterTest, EachGradeIsBornWithItsHeadCountInItsBirthRealm) {
    const struct {
        // A pointer to member lets one loop run all six creation methods, which share a signature.
        void (JsonManager::*create)(const std::string&, int, const std::string&);
        const char* grade;
        const char* count;
    } cases[] = {{&JsonManager::Init, "1", "10000"},        {&JsonManager::InitBuShu, "2", "5000"},
                 {&JsonManager::InitQiangDa, "3", "2500"},  {&JsonManager::InitFeiFan, "4", "1250"},
                 {&JsonManager::InitWuShuang, "5", "625"},  {&JsonManager::InitChaoTuo, "6", "200"}};
    for (const auto& c : cases) {
        (JsonManager::instance->*c.create)(std::string("族") + c.grade, 3, c.grade);
        const ShengLing& race = *Roster().back();
        std::vector<std::string> expected(8, "0");
        // The grade digit gives the birth realm: grade "3" is index 2, so its 2500 beings stand in
        // the third place and the other realms stay "0".
        expected[static_cast<std::size_t>(c.grade[0] - '1')] = c.count;
        EXPECT_EQ(race.jingJieNums, expected) << "grade " << c.grade;
        EXPECT_EQ(race.AllSum, c.count);
        // Starting power is the same for all six grades, although the head count falls from 10000
        // to 200.
        EXPECT_EQ(race.AllZhanLi, "10000");
        EXPECT_EQ(race.lvName, c.grade);
        EXPECT_EQ(race.picNumber, 3);
        EXPECT_EQ(CSVTest::instance->names.back(), race.name);
    }
    // Every creation wrote the roster at once.
    EXPECT_NE(dir.Read("AllShengLing.json").find("族6"), std::string::npos);
}

TEST_F(RosterTest, BreedingCreationReplacesUnsavedChangesWithTheFileThenAppends) {
    Roster()[0]->jingJieNums[0] = "1";  // changed since the last write
    // The shared pointer keeps the old record alive after the reload has replaced the list's
    // entries.
    std::shared_ptr<ShengLing> held = Roster()[0];
    JsonManager::instance->LoadSave("龙族", 4, "4");
    EXPECT_EQ(Roster().size(), 1u) << "the creation completes in a later frame";
    Frame();
    ASSERT_EQ(Roster().size(), 2u);
    // The unsaved "1" is gone and the count from the file is back.
    EXPECT_EQ(Roster()[0]->jingJieNums[0], "10000");
    EXPECT_EQ(Roster()[1]->name, "龙族");
    EXPECT_EQ(Roster()[1]->jingJieNums[3], "1250");
    // A screen still holding the old record keeps a valid one.
    EXPECT_EQ(held->jingJieNums[0], "1");
    const std::string file = dir.Read("AllShengLing.json");
    EXPECT_NE(file.find("龙族"), std::string::npos);
    // The reload must not add the first race's name a second time.
    EXPECT_EQ(CSVTest::instance->names, (std::vector<std::string>{"人族", "龙族"}));
}

// Both paths refuse a bad grade, whether it is a number out of range or no number at all. Init()
// needs no frame before its check because it acts at once.
TEST_F(RosterTest, AGradeOutsideOneToSixCreatesNothing) {
    JsonManager::instance->LoadSave("无名", 0, "7");
    Frame();
    EXPECT_EQ(Roster().size(), 1u);
    JsonManager::instance->Init("无名", 0, "x");
    EXPECT_EQ(Roster().size(), 1u);
}

// The file is read with no frame in between, so the removal must have written it before returning.
TEST_F(RosterTest, RemoveShuJuTakesTheRaceOutAndWritesTheRoster) {
    JsonManager::instance->Init("妖族", 1, "1");
    JsonManager::instance->RemoveShuJu("人族");
    ASSERT_EQ(Roster().size(), 1u);
    EXPECT_EQ(Roster()[0]->name, "妖族");
    EXPECT_EQ(dir.Read("AllShengLing.json").find("人族"), std::string::npos);
}

// One death takes out one entry, the first that matches: of the two equal names the later one
// stays.
TEST_F(RosterTest, DeadNamesAreTakenOutOfTheNameListOneEach) {
    CSVTest& t = *CSVTest::instance;
    t.names = {"人族", "妖族", "人族"};
    t.deadPeople("人族");
    t.DeletePeople();
    EXPECT_EQ(t.names, (std::vector<std::string>{"妖族", "人族"}));
}

}  // namespace
}  // namespace td::test
