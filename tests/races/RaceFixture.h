#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/Decimal.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/ShengLing.h"
#include "support/GameFixture.h"

namespace td::test {

// A returning player (the first-run guide done) on the main screen, with helpers to shape the roster.
class RaceFixture : public GameFixture {
protected:
    void StartPlaying() {
        Start();
        PassLoading();
        LoginData& d = Login();
        d.frist = d.eventFrist = d.tianmoFrist = 1;
        RedImgManager::instance->ShowAllBtn();
        if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
    }
    static LoginData& Login() { return LoginGGData::instance->logindata; }
    static UIManagers& Ui() { return *UIManagers::instance; }
    static std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }
    static std::vector<int>& Laws() { return CloneManager::instance->fazheLv; }

    // Appends a race to the roster (and to the names of existing races), with these realm head-counts.
    static ShengLing& AddRace(const std::string& name, const std::string& grade, std::vector<std::string> counts = {},
                              const std::string& power = "10000") {
        auto race = std::make_shared<ShengLing>();
        race->name = name;
        race->lvName = grade;
        race->AllZhanLi = power;
        counts.resize(8, "0");
        race->jingJieNums = std::move(counts);
        Roster().push_back(race);
        CSVTest::instance->names.push_back(name);
        return *race;
    }
    // Leaves only the starting race in the roster.
    static void KeepOnlyFirstRace() {
        Roster().resize(1);
        CSVTest::instance->names.resize(1);
    }
    std::int64_t Count(const ShengLing& sl, std::size_t realm) { return ParseDecimal(sl.jingJieNums[realm]); }
    Node* Find(const std::string& path) { return game().GetScene().Find(path); }
    bool Exists(const std::string& path) { return Find(path) != nullptr; }
};

}  // namespace td::test
