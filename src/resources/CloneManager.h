#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/OwnAllData.h"
#include "state/SingleMono.h"

namespace td {

// One life seed held by the player; grade 0 to 5.
struct MingZhongEntry {
    int mingzhongType = 0;
};

// The spawner of collectibles, and the live form of the inventory: seeds, materials, ores and the laws.
class CloneManager : public Manager, public SingleMono<CloneManager> {
public:
    explicit CloneManager(GameContext& ctx) : ctx_(ctx) {}
    // Takes the inventory, the world tier and the first batch from the save state as they load.
    void Start() override;
    // Copies the inventory counts into the live lists, then builds the seed entries.
    void ApplyInventory(const OwnAllData& d);

    // Starts one spawn batch of collectibles around the world.
    void CloneAllObj();
    // Builds the seed entries from the counts: highest grade first.
    void InitGetMingZhong();
    // The inventory record from the lists; nullopt when the lists are incomplete (no inventory was loaded).
    std::optional<OwnAllData> SaveOwnAllData() const;
    // `name` in the colour of grade 1 to 6 (any other lv: unchanged).
    static std::string JudgeLvDecideColor(int lv, const std::string& name);
    // `name` in the colour of realm 1 to 8 (any other lv: unchanged).
    static std::string JingJieColor(int lv, const std::string& name);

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

private:
    GameContext& ctx_;
};

}  // namespace td
