/*
 * Feeds the play history from two sides: the per-frame update adds time and raises the
 * combat-power peak, while static reporters add counts through the shared instance. Both wait on
 * one flag, which either outcome of the load sets, so a failed read still lets counting begin. The
 * fraction of a second left over stays outside the record.
 */
#include "shell/TongJiData.h"

#include <limits>

#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "state/SaveStore.h"

namespace td {

TongJiData::TongJiData(GameContext& ctx) : ctx_(ctx) { Load(); }

void TongJiData::Load() {
    SaveStore::Load<TongJi>(
        ctx_, TongJi::kFile,
        [this](TongJi record, const std::string&) {
            tongji = std::move(record);
            loaded = true;
        },
        [this] {
            tongji = TongJi{};
            loaded = true;
        });
}

void TongJiData::Update(float dt) {
    if (!loaded) return;
    partSecond_ += dt;
    if (partSecond_ >= 1) {
        // Whole seconds move to the record and the rest carries over: 0.75 + 0.5 gives 1.25, so 1
        // is added and 0.25 kept.
        const auto whole = static_cast<std::int64_t>(partSecond_);
        tongji.playSeconds += whole;
        partSecond_ -= static_cast<float>(whole);
    }
    // The total is the player's only once the roster is in; before that it is the stored total or nothing.
    if (JsonManager::instance && JsonManager::instance->rosterLoaded && UIManagers::instance &&
        UIManagers::instance->zhanLi > tongji.maxZhanLi)
        tongji.maxZhanLi = UIManagers::instance->zhanLi;
}

void TongJiData::Add(int TongJi::*count, int n) {
    if (instance && instance->loaded) instance->tongji.*count += n;
}

void TongJiData::AddLingQi(std::int64_t amount) {
    if (!instance || !instance->loaded || amount <= 0) return;
    std::int64_t& sum = instance->tongji.lingQiSum;
    // Compares with the room left before adding, because the addition could overflow: 10 more at 5
    // below the limit stops at the limit.
    sum = amount > std::numeric_limits<std::int64_t>::max() - sum ? std::numeric_limits<std::int64_t>::max()
                                                                  : sum + amount;
}

void TongJiData::SetWinner(const std::string& race) {
    if (instance && instance->loaded) instance->tongji.kaiTianWinner = race;
}

}  // namespace td
