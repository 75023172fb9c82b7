#include "state/AllData.h"

#include "engine/Decimal.h"
#include "engine/FileStore.h"
#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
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
            if (Init()) {
                LoadSave();
                return;
            }
            // The first-run record could not be written (full or read-only disk): play on with it
            // rather than asking for the missing file again every frame.
            data = Data::FirstRun();
            ShowMainShuJu();
        });
}

bool AllData::Init() { return SaveStore::SaveRoleData(ctx_, Data::FirstRun(), kFile); }

void AllData::ShowMainShuJu() {
    UIManagers& ui = *UIManagers::instance;
    ui.lingQi = ParseDecimal(data.LingQi);
    ui.zhanLi = ParseDecimal(data.ZhanLi);
    ui.liangJie = data.LiangJie;
    ui.wordsYiZhi = data.Worlds;
    ui.benYuan = ParseDecimal(data.BenYuan);
    ui.level = data.LeveL;
    ui.zhibao = data.ZhiBaoSum;
    ui.kongjian = data.KongJian;
    dataLoaded = true;
    worldName();
    CloneManager::instance->CloneAllObj();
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
    const int lv = UIManagers::instance->level;
    for (int i = 4; i >= 0; --i) {
        if (lv < kTiers[i].from) continue;
        world = kTiers[i].name;
        if (kTiers[i].next != 0) firstLeveL = kTiers[i].next;
        worldLevel = i + 1;
        break;
    }
    CloneManager::instance->shijieType = worldLevel;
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
        });
}

void AllData::MingZhongInit() {
    ownAllData = OwnAllData::FirstRun();
    SaveStore::SaveRoleData(ctx_, ownAllData, kInventoryFile);
}

void AllData::GetMingZhongData() {
    CloneManager& clone = *CloneManager::instance;
    const OwnAllData& d = ownAllData;
    auto append = [](std::vector<int>& list, std::initializer_list<int> values) {
        list.insert(list.end(), values);
    };
    append(clone.mingzhongLevelNum, {d.mingzhongLevel1, d.mingzhongLevel2, d.mingzhongLevel3, d.mingzhongLevel4,
                                     d.mingzhongLevel5, d.mingzhongLevel6});
    append(clone.jinghuaLevelNum,
           {d.jinghuaLevel1, d.jinghuaLevel2, d.jinghuaLevel3, d.jinghuaLevel4, d.jinghuaLevel5, d.jinghuaLevel6});
    append(clone.lingzhiLevelNum,
           {d.lingzhiLevel1, d.lingzhiLevel2, d.lingzhiLevel3, d.lingzhiLevel4, d.lingzhiLevel5, d.lingzhiLevel6});
    append(clone.yihuoLevelNum,
           {d.yihuoLevel1, d.yihuoLevel2, d.yihuoLevel3, d.yihuoLevel4, d.yihuoLevel5, d.yihuoLevel6});
    append(clone.fazheLv, {d.zhaohuaLv, d.liliangLv, d.yunyuLv, d.lunhuiLv});
    append(clone.costYiZhi, {d.costYiZhi1, d.costYiZhi2, d.costYiZhi3, d.costYiZhi4});
    append(clone.dibaoNum,
           {d.dibaoMatNum1, d.dibaoMatNum2, d.dibaoMatNum3, d.dibaoMatNum4, d.dibaoMatNum5, d.dibaoMatNum6});
    inventoryLoaded = true;
    clone.InitGetMingZhong();
}

}  // namespace td
