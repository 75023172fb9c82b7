#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/Geometry.h"
#include "resources/ResourceTables.h"
#include "state/Manager.h"
#include "state/OwnAllData.h"
#include "state/SingleMono.h"

namespace td {

class Node;

// One life seed held by the player; grade 0 to 5. `id` tells entries of the same grade apart.
struct MingZhongEntry {
    int mingzhongType = 0;
    bool isToggle = false;  // selected for placement
    std::uint32_t id = 0;
};

// A collectible on the map: it drifts towards the world, flies onto it once it touches it, then is credited.
// The nodes are pooled: a credited or cleared collectible's node waits, hidden, for the next spawn.
struct CollectibleMove {
    Node* node = nullptr;
    CollectibleKind kind = CollectibleKind::MingZhong;
    int grade = 0;
    float moveSpeed = 0.1f;
    bool isMove = false;   // drifting
    bool flying = false;   // touched the world, moving onto it
    bool live = false;     // on the map (drifting or flying)
    float flyTime = 0;
    Vec2 flyFrom{};
};

// The spawner of collectibles, and the live form of the inventory: seeds, materials, ores and the laws.
class CloneManager : public Manager, public SingleMono<CloneManager> {
public:
    explicit CloneManager(GameContext& ctx) : ctx_(ctx) {}
    // Takes the inventory, the world tier and the first batch from the save state as they load, and finds the
    // map layer and the world the collectibles drift to.
    void Start() override;
    // Drifts and collects what is on the map.
    void Update(float dt) override;
    // Copies the inventory counts into the live lists, then builds the seed entries.
    void ApplyInventory(const OwnAllData& d);

    // Starts one spawn batch of collectibles around the world.
    void CloneAllObj();
    // Places `num` collectibles of a kind and grade around the centre.
    void CloneAction(int num, CollectibleKind kind, int grade);
    void CloneJingHua(int lv);
    void CloneLingZhi(int lv);
    void CloneYiHuo(int lv);
    void CloneDiBao(int lv);
    // The world phenomena of a batch.
    void CloneAllXingQiu();
    // Builds the seed entries from the counts: highest grade first.
    void InitGetMingZhong();
    // One seed of that grade fewer; any other grade does nothing.
    void MingZhongReduce(int mingZhongType);
    // The inventory record from the lists; nullopt when the lists are incomplete (no inventory was loaded).
    std::optional<OwnAllData> SaveOwnAllData() const;
    // `name` in the colour of grade 1 to 6 (any other lv: unchanged).
    static std::string JudgeLvDecideColor(int lv, const std::string& name);
    // The tag that opens grade lv's colour, or null for any other lv.
    static const char* GradeColorTag(int lv);
    // `name` in the colour of realm 1 to 8 (any other lv: unchanged).
    static std::string JingJieColor(int lv, const std::string& name);
    // A line of a breakthrough result: `count` beings go from realm `from` (0 to 6) up one realm, each realm in its
    // colour; "无生灵突破" when nobody moves.
    static std::string BreakthroughLine(std::int64_t count, int from);

    // The world refresh: every collectible still on the map goes back to the pool, every other thing on the map
    // after the world and its halo is destroyed.
    void ClearMap();
    // The game closes: what has reached the world (on its last second onto it) is the player's and is credited
    // now; what still drifts is lost with the map, so a restart, which scatters a new batch, creates nothing.
    void GatherAll();
    // Credits one arrived collectible of a kind and grade.
    void Credit(CollectibleKind kind, int grade);
    // The held amount of a kind by grade (seeds, a material or the ores).
    std::vector<int>* Counts(CollectibleKind kind);
    std::vector<int>* Counts(TianCaiType type);

    // The collectibles on the map now.
    int LiveCount() const;
    const std::vector<CollectibleMove>& Collectibles() const { return pool_; }

    // Creates a world phenomenon (0 lightning, 1 broken planet, 2 whole planet, 3 vortex) on the map; when unset,
    // a plain picture stands for it.
    std::function<Node*(Node& parent, int kind, Vec2 position)> makePhenomenon;

    int shijieType = 0;
    int level = 0;
    std::vector<int> mingzhongLevelNum;
    std::vector<int> jinghuaLevelNum;
    std::vector<int> lingzhiLevelNum;
    std::vector<int> yihuoLevelNum;
    std::vector<int> fazheLv;
    std::vector<int> costYiZhi;
    std::vector<int> dibaoNum;
    std::vector<MingZhongEntry> ownMingZhong;
    std::vector<MingZhongEntry> desMingZhong;
    int batchesStarted = 0;  // spawn batches asked for so far

    Node* pos = nullptr;     // the map layer that holds what is spawned
    Node* target = nullptr;  // the world the collectibles drift to ("Map")

    static constexpr std::size_t kSeedCap = 18;
    // Spawn distances are drawn in map units; one unit is this many layout units.
    static constexpr float kSpawnUnit = 6;
    static constexpr float kCollectibleSize = 64;

private:
    MingZhongEntry NewSeed(int grade) { return {grade, false, ++nextSeedId_}; }
    Vec2 SpawnPoint();
    CollectibleMove& TakeFromPool();
    void Recycle(CollectibleMove& c);
    bool Touches(const CollectibleMove& c) const;
    void PlacePhenomena(int num, int kind);

    GameContext& ctx_;
    std::vector<CollectibleMove> pool_;
    std::uint32_t nextSeedId_ = 0;
};

}  // namespace td
