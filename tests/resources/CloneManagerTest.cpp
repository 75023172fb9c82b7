// The spawner: batches by world tier, drift and collection, the seed cap, seed entries at load, and what a
// refresh or a close does to collectibles on their way.
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "resources/ResourceFixture.h"

namespace td::test {
namespace {

using Kind = CollectibleKind;

class CloneManagerTest : public ResourceFixture {
protected:
    // Kind and grade of every collectible on the map.
    std::multimap<Kind, int> OnMap() {
        std::multimap<Kind, int> found;
        for (const CollectibleMove& c : Clone().Collectibles())
            if (c.live) found.emplace(c.kind, c.grade);
        return found;
    }
};

TEST_F(CloneManagerTest, ABatchPlacesTheDrawnCountsAndOneGradePerKind) {
    Clone().shijieType = 5;
    // Seeds 2 (two distances); essence 1 of grade 3; plants 0 of grade 5; fire 2 of grade 4; ores 1 of grade 0;
    // then no phenomena.
    Force({2, 60, 70, 1, 3, 80, 0, 5, 2, 4, 90, 99, 1, 0, 50, 0, 0, 0, 0});
    Clone().CloneAllObj();
    EXPECT_EQ(Clone().level, 5);
    const std::multimap<Kind, int> expected{{Kind::MingZhong, 5}, {Kind::MingZhong, 5}, {Kind::JingHua, 3},
                                            {Kind::YiHuo, 4},     {Kind::YiHuo, 4},     {Kind::DiBao, 0}};
    EXPECT_EQ(OnMap(), expected);
}

TEST_F(CloneManagerTest, SeedsAreAlwaysTheTiersGradeAndOtherKindsNeverAboveIt) {
    for (int tier : {0, 2, 5}) {
        SCOPED_TRACE(tier);
        Clone().shijieType = tier;
        for (int batch = 0; batch < 40; ++batch) {
            Clone().ClearMap();
            Clone().CloneAllObj();
            for (const auto& [kind, grade] : OnMap()) {
                if (kind == Kind::MingZhong) {
                    EXPECT_EQ(grade, tier);
                } else {
                    EXPECT_LE(grade, tier);
                }
            }
            EXPECT_LE(OnMap().size(), 10u);  // at most two of each of the five kinds
        }
    }
}

TEST_F(CloneManagerTest, ATierOutsideTheSixKeepsThePreviousLevel) {
    Clone().shijieType = 3;
    Clone().CloneAllObj();
    Clone().shijieType = 9;
    Clone().CloneAllObj();
    EXPECT_EQ(Clone().level, 3);
}

TEST_F(CloneManagerTest, CopiesAppearAroundTheWorldAndDriftInToBeCreditedOnce) {
    Node& world = *Clone().target;
    const int before = Clone().jinghuaLevelNum[2];
    Clone().CloneAction(1, Kind::JingHua, 2);
    const CollectibleMove* c = nullptr;
    for (const CollectibleMove& m : Clone().Collectibles())
        if (m.live) c = &m;
    ASSERT_NE(c, nullptr);
    const float dx = c->node->position.x - world.position.x, dy = c->node->position.y - world.position.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    EXPECT_GE(distance, 50 * CloneManager::kSpawnUnit - 0.5f);
    EXPECT_LE(distance, 99 * CloneManager::kSpawnUnit + 0.5f);

    // A tenth of the remaining distance per second.
    Frame(1.0f);
    const float dx2 = c->node->position.x - world.position.x, dy2 = c->node->position.y - world.position.y;
    EXPECT_NEAR(std::sqrt(dx2 * dx2 + dy2 * dy2), distance * 0.9f, 0.5f);
    EXPECT_EQ(Clone().jinghuaLevelNum[2], before);

    DriftAllIn();
    EXPECT_EQ(Clone().jinghuaLevelNum[2], before + 1);
    Frame(1.0f, 30);
    EXPECT_EQ(Clone().jinghuaLevelNum[2], before + 1);  // never twice
}

TEST_F(CloneManagerTest, EachKindIsCreditedToItsOwnCounts) {
    const struct {
        Kind kind;
        std::vector<int> CloneManager::*counts;
    } cases[] = {{Kind::MingZhong, &CloneManager::mingzhongLevelNum}, {Kind::JingHua, &CloneManager::jinghuaLevelNum},
                 {Kind::LingZhi, &CloneManager::lingzhiLevelNum},     {Kind::YiHuo, &CloneManager::yihuoLevelNum},
                 {Kind::DiBao, &CloneManager::dibaoNum}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const std::vector<int> before = Clone().*c.counts;
        Clone().CloneAction(2, c.kind, 4);
        DriftAllIn();
        std::vector<int> expected = before;
        expected[4] += 2;
        EXPECT_EQ(Clone().*c.counts, expected);
    }
}

TEST_F(CloneManagerTest, TheEighteenthSeedIsTheLastThatFits) {
    for (int i = 0; i < 17; ++i) Clone().Credit(Kind::MingZhong, 0);
    ASSERT_EQ(Clone().ownMingZhong.size(), 17u);
    LogCapture log;
    Clone().Credit(Kind::MingZhong, 1);
    Clone().Credit(Kind::MingZhong, 1);
    EXPECT_EQ(Clone().ownMingZhong.size(), 18u);
    EXPECT_EQ(Clone().mingzhongLevelNum[0], 17);
    EXPECT_EQ(Clone().mingzhongLevelNum[1], 1);
    EXPECT_TRUE(log.Contains("命种存储已满，请前往投放！"));
    EXPECT_EQ(Text("MainPanel/mingzhongNumTxt"), "0");
    Frame();
    EXPECT_EQ(Text("MainPanel/mingzhongNumTxt"), "18");
}

TEST_F(CloneManagerTest, ARefreshClearsTheMapButReusesTheNodes) {
    Clone().CloneAction(2, Kind::DiBao, 0);
    const std::size_t pooled = Clone().Collectibles().size();
    Clone().ClearMap();
    EXPECT_EQ(Clone().LiveCount(), 0);
    Clone().CloneAction(2, Kind::YiHuo, 0);
    EXPECT_EQ(Clone().Collectibles().size(), pooled);
    EXPECT_EQ(Clone().LiveCount(), 2);
}

// A collectible is the player's once it reaches the world: one on its last flight onto it is credited at a close,
// once; one still drifting is lost, as every batch of a new start is new.
TEST_F(CloneManagerTest, ClosingCreditsWhatReachedTheWorldAndNothingThatStillDrifts) {
    const int ores = Clone().dibaoNum[1];
    const int seeds = Clone().mingzhongLevelNum[0];
    Clone().CloneAction(2, Kind::DiBao, 1);
    Clone().CloneAction(1, Kind::MingZhong, 0);
    // The seed is put against the world: the next frame it touches it and begins its last second.
    for (const CollectibleMove& c : Clone().Collectibles())
        if (c.live && c.kind == Kind::MingZhong) c.node->position = Clone().target->position;
    Frame(0.5f);
    ASSERT_EQ(Clone().LiveCount(), 3);
    Close();
    Begin();
    EXPECT_EQ(Clone().dibaoNum[1], ores);
    EXPECT_EQ(Clone().mingzhongLevelNum[0], seeds + 1);
    EXPECT_EQ(Clone().ownMingZhong.size(), static_cast<std::size_t>(seeds + 1));
}

TEST_F(CloneManagerTest, QuickRestartsCreateNothing) {
    Close();
    const std::string before = dir.Read("MingZhong.json");
    for (int run = 0; run < 6; ++run) {
        Start(100 + static_cast<std::uint64_t>(run));
        Frame(1.0f / 60, 12);  // a fifth of a second: a fresh batch is on the map
        EXPECT_GT(Clone().LiveCount(), 0) << "each start scatters its batch";
        Close();
    }
    EXPECT_EQ(dir.Read("MingZhong.json"), before);
    Begin();
}

TEST_F(CloneManagerTest, SeedEntriesAfterALoadRunFromTheHighestGrade) {
    Close();
    dir.Write("MingZhong.json", R"({"mingzhongLevel1":2,"mingzhongLevel3":1})");
    Begin();
    ASSERT_EQ(Clone().ownMingZhong.size(), 3u);
    EXPECT_EQ(Clone().ownMingZhong[0].mingzhongType, 2);
    EXPECT_EQ(Clone().ownMingZhong[1].mingzhongType, 0);
    EXPECT_EQ(Clone().ownMingZhong[2].mingzhongType, 0);
    // Later finds go to the end.
    Clone().Credit(Kind::MingZhong, 4);
    EXPECT_EQ(Clone().ownMingZhong.back().mingzhongType, 4);
}

TEST_F(CloneManagerTest, PhenomenaAreMadeByTheHookWhenOneIsSet) {
    std::vector<int> kinds;
    Clone().makePhenomenon = [&kinds](Node& parent, int kind, Vec2) {
        kinds.push_back(kind);
        return &parent.AddChild("Made");
    };
    Clone().shijieType = 0;
    // No seeds, materials or ores; then 1 broken planet, 2 whole planets, 1 lightning, 1 vortex.
    Force({0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 50, 2, 50, 50, 1, 50, 1, 50});
    Clone().CloneAllObj();
    EXPECT_EQ(kinds, (std::vector<int>{1, 2, 2, 0, 3}));
    Clone().makePhenomenon = nullptr;
}

}  // namespace
}  // namespace td::test
