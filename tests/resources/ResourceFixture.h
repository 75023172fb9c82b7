#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "resources/CloneManager.h"
#include "shell/UIManagers.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"
#include "support/GameFixture.h"

namespace td::test {

// A game past its loading bar with an empty map, so every collectible a test sees is one it made.
class ResourceFixture : public GameFixture {
protected:
    void SetUp() override { Begin(); }
    void Begin() {
        Start();
        PassLoading();
        Frame();
        Clone().ClearMap();
    }
    CloneManager& Clone() { return *CloneManager::instance; }
    UIManagers& Ui() { return *UIManagers::instance; }
    std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }
    static std::shared_ptr<ShengLing> Race(const std::string& name, const std::string& grade,
                                          std::vector<std::string> counts = std::vector<std::string>(8, "0"),
                                          int level = 1, int picture = 0) {
        auto sl = std::make_shared<ShengLing>();
        sl->name = name;
        sl->lvName = grade;
        sl->LeveL = level;
        sl->picNumber = picture;
        sl->jingJieNums = std::move(counts);
        return sl;
    }
    void SetRoster(std::initializer_list<std::shared_ptr<ShengLing>> races) { Roster().assign(races); }
    void Force(std::initializer_list<int> draws) { random().ForceInts(draws); }
    // Puts the world at tier 0 (小世界) to 5 (大千世界) through its world level, as a player would get there.
    void SetTier(int tier) {
        static constexpr int kLevels[] = {1, 10, 25, 45, 70, 100};
        Ui().level = kLevels[tier];
        Clone().shijieType = tier;
    }
    // Frames until nothing is left on the map (at most a minute of play).
    void DriftAllIn() {
        for (int i = 0; i < 60 * 60 && Clone().LiveCount() > 0; ++i) Frame(1.0f / 60);
    }
};

}  // namespace td::test
