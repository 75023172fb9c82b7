/*
 * Decides when the whole game is saved, from a running minute and from early requests. Each Update
 * compares a snapshot of the player's progress with the previous one and turns a change into an
 * early request. Requests from elsewhere arrive through the callback placed in the context, so
 * this object must outlive its use.
 */
#include "sim/AutoSave.h"

#include <numeric>

#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"

namespace td {

AutoSave::AutoSave(GameContext& ctx) : ctx_(ctx) {
    ctx_.saveSoon = [this] { SaveSoon(); };
}

void AutoSave::SaveSoon() {
    // A request during the wait does not restart it, so a steady stream of changes cannot put the
    // save off.
    if (soonWaiting_) return;
    soonWaiting_ = true;
    soonLeft_ = kSoon;
}

bool AutoSave::ReadProgress(Progress& p) {
    if (!UIManagers::instance || !LoginGGData::instance || !JsonManager::instance || !CloneManager::instance)
        return false;
    const UIManagers& ui = *UIManagers::instance;
    const LoginData& login = LoginGGData::instance->logindata;
    const CloneManager& clone = *CloneManager::instance;
    p.lingQi = ui.lingQi;
    p.benYuan = ui.benYuan;
    p.counts = {ui.wordsYiZhi,       ui.level,           login.frist,        login.eventFrist, login.tianmoFrist,
                login.lookGGgetNum,  login.GGtimerNum,   login.todayLogin,   login.isLookGGget ? 1 : 0,
                login.yunYULingQiCost, login.lingqiCost, login.todayLookGGNum,
                std::accumulate(clone.fazheLv.begin(), clone.fazheLv.end(), 0),
                std::accumulate(clone.dibaoNum.begin(), clone.dibaoNum.end(), 0)};
    p.races = JsonManager::instance->allShengLing.ShengLingList.size();
    p.seeds = clone.ownMingZhong.size();
    return true;
}

// Watched once the main screen shows: by then every record has loaded, and loading is not progress.
void AutoSave::WatchProgress() {
    if (!watching_ && (!MainPanel::instance || !MainPanel::instance->IsShown())) return;
    Progress now;
    if (!ReadProgress(now)) return;
    // The first snapshot is only a baseline. Later, lingQi going from 1000 to 1200 asks for
    // nothing, but 1200 to 700 does.
    const bool changed = watching_ && (!(now == last_) || now.lingQi < last_.lingQi);
    watching_ = true;
    last_ = now;
    if (changed) SaveSoon();
}

void AutoSave::Update(float dt) {
    WatchProgress();
    played_ += dt;
    if (soonWaiting_) soonLeft_ -= dt;
    // Either timer leads to the same full save, which also settles a waiting early request.
    if (played_ < kInterval && !(soonWaiting_ && soonLeft_ <= 0)) return;
    played_ = 0;  // a long frame saves once, and the next minute starts now
    soonWaiting_ = false;
    ctx_.SaveAll();
}

}  // namespace td
