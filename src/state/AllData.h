#pragma once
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

    static constexpr const char* kFile = "AllDate.json";
    static constexpr const char* kInventoryFile = "MingZhong.json";

private:
    GameContext& ctx_;
    std::string path_;
};

}  // namespace td
