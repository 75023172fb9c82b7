#include "sim/GameManagers.h"

#include "engine/Decimal.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"

namespace td {

GameManagers::GameManagers(GameContext& ctx) : ctx_(ctx) {}

void GameManagers::Update(float) {}

void GameManagers::SaveData() {
    const UIManagers& ui = *UIManagers::instance;
    AllData& all = *AllData::instance;
    Data& d = all.data;
    d.BenYuan = ToDecimal(ui.benYuan);
    d.Worlds = ui.wordsYiZhi;
    d.LingQi = ToDecimal(ui.lingQi);
    d.ZhanLi = ToDecimal(ui.zhanLi);
    d.LeveL = ui.level;
    d.KongJian = ui.kongjian;
    d.ZhiBaoSum = ui.zhibao;
    d.LiangJie = ui.liangJie;
    LoginGGData& login = *LoginGGData::instance;
    login.logindata.outOnlineTime = ctx_.clock.Now().ToString();

    // A record that has not been read yet holds only start values: writing it would erase the player's file.
    if (all.dataLoaded) SaveRoleData(d, AllData::kFile);
    if (JsonManager::instance->rosterLoaded) SaveRoleData(JsonManager::instance->allShengLing, JsonManager::kFile);
    CSVTest& tables = *CSVTest::instance;
    if (tables.zhibaoLoaded) SaveRoleData(tables.zhibaoAllList, CSVTest::kZhiBaoFile);
    if (tables.dongtianLoaded) SaveRoleData(tables.dongtianAllList, CSVTest::kDongTianFile);
    if (std::optional<OwnAllData> inventory = CloneManager::instance->SaveOwnAllData()) {
        SaveRoleData(*inventory, AllData::kInventoryFile);
    } else {
        Log::Write("命种数据未加载, 跳过MingZhong.json");
    }
    if (login.loaded) SaveRoleData(login.logindata, LoginGGData::kFile);
}

}  // namespace td
