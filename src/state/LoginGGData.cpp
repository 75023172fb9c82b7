/*
 * Loads the daily record at construction and clears its daily part when the date changes. A loaded
 * record is moved in; otherwise InitData builds a first-run one and writes it. The stored day and
 * two further counters live in the preferences, not in the record. DailyReset should run only once
 * loaded is true, because a record arriving later would bring the old counters back while "nowDay"
 * already holds today.
 */
#include "state/LoginGGData.h"

#include "engine/FileStore.h"
#include "engine/LocalClock.h"
#include "engine/Prefs.h"
#include "state/JsonManager.h"
#include "state/SaveStore.h"

namespace td {

LoginGGData::LoginGGData(GameContext& ctx) : ctx_(ctx) { LoadSaveZhiBao(); }

void LoginGGData::LoadSaveZhiBao() {
    JsonManager::RegisterFloat();
    path_ = ctx_.files.PathOf(Folder::Data, kFile);
    SaveStore::Load<LoginData>(
        ctx_, kFile,
        [this](LoginData record, const std::string&) {
            logindata = std::move(record);
            loaded = true;
        },
        [this] { InitData(); }, LoginData::FirstRun(ctx_.clock.Now().ToString()));
}

void LoginGGData::InitData() {
    logindata = LoginData::FirstRun(ctx_.clock.Now().ToString());
    loaded = true;
    SaveStore::SaveRoleData(ctx_, logindata, kFile);
}

void LoginGGData::DailyReset() {
    const int today = ctx_.clock.Now().day;
    // The default 0 is no day of the month, so the first call ever made performs a reset and
    // stores the day.
    if (ctx_.prefs.GetInt("nowDay", 0) == today) return;
    LoginData& d = logindata;
    d.lookGGgetNum = d.GGtimerNum = d.GGtimer = d.todayLogin = d.todayLookGGNum = 0;
    d.isTimeOver = d.isLookGGget = false;
    ctx_.prefs.SetInt("todayGGgetNum", 0);
    ctx_.prefs.SetInt("GGNum", 0);
    ctx_.prefs.SetInt("nowDay", today);
}

}  // namespace td
