/*
 * Loads the player and inventory records, creates first-run ones when they are absent, and hands
 * them to the live managers through hooks. The constructor starts the inventory load and Start the
 * player load. Update then re-derives the world tier every frame, so it follows the live level.
 */
#include "state/AllData.h"

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "state/JsonManager.h"
#include "state/SaveStore.h"

namespace td {

AllData::AllData(GameContext& ctx) : ctx_(ctx) { LoadSaveMingZhong(); }

void AllData::Start() { LoadSave(); }

void AllData::Update(float) { worldName(); }

void AllData::LoadSave() {
    JsonManager::RegisterFloat();
    path_ = ctx_.files.PathOf(Folder::Data, kFile);
    SaveStore::Load<Data>(
        ctx_, kFile,
        [this](Data record, const std::string& text) {
            Log::Write(text);
            Log::Write("数据存在---");
            Log::Write("<color=#ff7f00>Json配置文件内容：</color>" + text);
            data = std::move(record);
            ShowMainShuJu();
        },
        [this] {
            Log::Write("没有该生灵的Json文件,正在生成该数据");
            // Once the first-run file is written, loading again takes the normal path above, so
            // new and returning players are applied alike.
            if (Init()) {
                LoadSave();
                return;
            }
            // The first-run record could not be written (full or read-only disk): play on with it
            // rather than asking for the missing file again every frame.
            data = Data::FirstRun();
            ShowMainShuJu();
        },
        Data::FirstRun());
}

bool AllData::Init() { return SaveStore::SaveRoleData(ctx_, Data::FirstRun(), kFile); }

void AllData::ShowMainShuJu() {
    // The order matters: the record goes out first so that worldName can read a live level based
    // on it, and the tier is passed on before playerApplied fires.
    if (applyPlayer) applyPlayer(data);
    dataLoaded = true;
    worldName();
    if (playerApplied) playerApplied();
}

void AllData::worldName() {
    struct Tier {
        int from;
        const char* name;
        int next;
    };
    // Tier index = position in this table + 1; below level 10 nothing changes.
    static constexpr Tier kTiers[] = {
        {10, "中世界", 25}, {25, "大世界", 45}, {45, "小千世界", 70}, {70, "中千世界", 100}, {100, "大千世界", 0}};
    const int lv = liveLevel ? liveLevel() : data.LeveL;
    // Scanning from the highest tier down makes the first match the right one: level 50 skips 100
    // and 70, stops at 45, and gives worldLevel 3 with firstLeveL 70.
    for (int i = 4; i >= 0; --i) {
        if (lv < kTiers[i].from) continue;
        world = kTiers[i].name;
        // A next of 0 marks the top tier, which leaves firstLeveL as it was.
        if (kTiers[i].next != 0) firstLeveL = kTiers[i].next;
        worldLevel = i + 1;
        break;
    }
    // Called every frame even when the tier is unchanged, so the hook must tolerate repeats.
    if (applyWorldTier) applyWorldTier(worldLevel);
}

void AllData::LoadSaveMingZhong() {
    JsonManager::RegisterFloat();
    path_ = ctx_.files.PathOf(Folder::Data, kInventoryFile);
    SaveStore::Load<OwnAllData>(
        ctx_, kInventoryFile,
        [this](OwnAllData record, const std::string&) {
            ownAllData = record;
            GetMingZhongData();
        },
        [this] {
            MingZhongInit();
            GetMingZhongData();
        },
        OwnAllData::FirstRun());
}

void AllData::MingZhongInit() {
    // Memory is filled before the write, so the inventory is usable whatever the save returns.
    ownAllData = OwnAllData::FirstRun();
    SaveStore::SaveRoleData(ctx_, ownAllData, kInventoryFile);
}

void AllData::GetMingZhongData() {
    inventoryLoaded = true;
    if (applyInventory) applyInventory(ownAllData);
}

}  // namespace td
