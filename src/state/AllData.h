#pragma once
#include <functional>
#include <string>

#include "engine/GameContext.h"
#include "state/Data.h"
#include "state/Manager.h"
#include "state/OwnAllData.h"
#include "state/SingleMono.h"

namespace td {

// Owns the player record "AllDate.json" and the inventory record "MingZhong.json", and the world tier.
class AllData : public Manager, public SingleMono<AllData> {
public:
    explicit AllData(GameContext& ctx);  // begins loading "MingZhong.json"
    void Start() override;               // begins loading "AllDate.json"
    void Update(float dt) override;      // the world-tier rule

    void LoadSave();
    // Writes a first-run player record; does not change `data`. Returns whether it was written.
    bool Init();
    void ShowMainShuJu();
    void worldName();

    void LoadSaveMingZhong();
    void MingZhongInit();
    void GetMingZhongData();

    Data data;
    std::string world = "小世界";
    int firstLeveL = 10;
    int worldLevel = 0;
    OwnAllData ownAllData;
    bool dataLoaded = false;       // a player record has been applied
    bool inventoryLoaded = false;  // the inventory has been copied into the spawner's lists

    // Where the loaded records go. The managers that hold the live values set these in their start step, so the
    // save state knows nothing of them; an unset hook is skipped.
    std::function<void(const Data&)> applyPlayer;          // the live currencies take the player record
    std::function<int()> liveLevel;                         // the world level as it stands now
    std::function<void(int worldLevel)> applyWorldTier;     // the spawner takes the world tier
    std::function<void()> playerApplied;                    // the spawner scatters its first batch
    std::function<void(const OwnAllData&)> applyInventory;  // the spawner takes the counts and builds its seeds

    static constexpr const char* kFile = "AllDate.json";
    static constexpr const char* kInventoryFile = "MingZhong.json";

private:
    GameContext& ctx_;
    std::string path_;
};

}  // namespace td
