/*
 * Gives each race named by owned breakthrough caves its own countdown and promotes the race when
 * it runs out. Update compares the roster and caves with what it last saw, lets Rebuild make new
 * plans when they differ, then advances them.
 */
#include "resources/DongTianClock.h"

#include <algorithm>

#include "sim/GameManagers.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

namespace td {
namespace {

// Keeps the period above zero: 90 leaves 18 s, while 100 would run out on every update.
constexpr int kMaxReduction = 90;

bool Names(const ZhongZhu& row, const std::string& race) {
    return row.name1 == race || row.name2 == race || row.name3 == race || row.name4 == race;
}

}  // namespace

int DongTianClock::Reduction(const std::string& raceName) {
    const CSVTest* tables = CSVTest::instance;
    if (!tables) return 0;
    int total = 0;
    for (const DongTian& cave : tables->dongtianAllList.dongTianOwnList) {
        if (cave.type == "灵气加成") continue;
        const ZhongZhu* row = tables->_InfoZhongZhu.Find(cave.worldLv);
        // Caves add up: effect 5 at level 2 and effect 3 at level 1 give 13, a period of 156.6 s.
        if (row && Names(*row, raceName)) total += std::max(0, cave.effect * cave.lv);
    }
    return std::min(total, kMaxReduction);
}

void DongTianClock::Rebuild() {
    // Built aside because the loop still reads plans_: with a new period of 90 s, 150 s left
    // becomes 90 and 40 s left stays 40.
    std::vector<Plan> next;
    for (const auto& race : JsonManager::instance->allShengLing.ShengLingList) {
        const int reduction = Reduction(race->name);
        if (reduction <= 0) continue;
        Plan plan{race, Period(reduction), Period(reduction)};
        // A race that already had a clock keeps its progress, within the new period.
        for (const Plan& old : plans_)
            if (old.race == race) plan.left = std::min(old.left, plan.period);
        next.push_back(plan);
    }
    plans_ = std::move(next);
}

void DongTianClock::Update(float dt) {
    const CSVTest* tables = CSVTest::instance;
    const JsonManager* json = JsonManager::instance;
    if (!tables || !json || !GameManagers::instance) return;
    const auto& owned = tables->dongtianAllList.dongTianOwnList;
    int levels = 0;
    for (const DongTian& cave : owned) levels += cave.lv;
    const auto& roster = json->allShengLing.ShengLingList;
    if (roster.data() != rosterSeen_ || roster.size() != rosterSize_ || owned.size() != cavesSeen_ ||
        levels != levelsSeen_) {
        rosterSeen_ = roster.data();
        rosterSize_ = roster.size();
        cavesSeen_ = owned.size();
        levelsSeen_ = levels;
        Rebuild();
    }
    for (Plan& plan : plans_) {
        plan.left -= dt;
        if (plan.left > 0) continue;
        GameManagers::instance->JingJiePromote(*plan.race);
        // The overshoot is dropped, so one long frame promotes a race once.
        plan.left = plan.period;
    }
}

}  // namespace td
