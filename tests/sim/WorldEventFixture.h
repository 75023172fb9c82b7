// A started game past its loading bar, with the world's own clocks held still, and helpers to set up races
// and run world events by hand.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/Decimal.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/ShengLing.h"
#include "support/GameFixture.h"

namespace td::test {

class WorldEventFixture : public GameFixture {
protected:
    void SetUp() override { Begin(); }

    // Starts (or restarts) the game, passes the loading bar and stops the advancement and event clocks,
    // so only what a test starts happens.
    void Begin() {
        Start();
        PassLoading();
        gm().timer = 1e9f;
        gm().eventInterTimer = 1e9f;
    }

    GameManagers& gm() { return *GameManagers::instance; }
    UIManagers& ui() { return *UIManagers::instance; }
    LoginData& login() { return LoginGGData::instance->logindata; }
    std::vector<std::shared_ptr<ShengLing>>& roster() { return JsonManager::instance->allShengLing.ShengLingList; }

    // A race of a grade with these head-counts in realms 0, 1, ... (the rest 0).
    static std::shared_ptr<ShengLing> Race(const std::string& name, int grade, std::vector<std::int64_t> counts,
                                           int picture = 0) {
        auto sl = std::make_shared<ShengLing>();
        sl->name = name;
        sl->lvName = std::to_string(grade);
        sl->picNumber = picture;
        counts.resize(8, 0);
        for (std::int64_t c : counts) sl->jingJieNums.push_back(ToDecimal(c));
        return sl;
    }
    // Replaces the roster and recomputes every total.
    void SetRoster(std::initializer_list<std::shared_ptr<ShengLing>> races) {
        roster() = races;
        ui().RefreshShengLingZhanLi();
    }
    static std::int64_t Count(const ShengLing& sl, std::size_t realm) { return ParseDecimal(sl.jingJieNums[realm]); }

    // Opens the events screen the way its main-screen button does.
    void OpenEvents() {
        OpenPanel(PanelId::RandomEvent);
        Frame();
    }
    // Starts a world event with these draws and marks the cycle running, as the cycle does.
    void Produce(const std::vector<int>& draws) {
        Force(draws);
        gm().ProduceEvent();
        gm().isHappenEvent = false;
        gm().isStartEventTimerOver = true;
    }
    // Lets the running event's countdown run out on the next frame.
    void EndByClock() {
        gm().eventTimer = 0.001f;
        Frame();
    }
    // Resolves the running event at once with these draws (then a frame clears the removed widgets).
    void EndNow(const std::vector<int>& draws = {}) {
        Force(draws);
        gm().CarryOutEvent();
        Frame();
    }

    // The next integer draws.
    void Force(const std::vector<int>& draws) {
        for (int d : draws) random().ForceInts({d});
    }

    Node* Find(const std::string& path) { return game().GetScene().Find(path); }
    // The texts of the rows (each with a resultTxt) in a container, skipping rows on their way out.
    std::vector<std::string> Rows(const std::string& container) {
        std::vector<std::string> out;
        Node* n = Find(container);
        if (!n) return out;
        for (const auto& row : n->Children()) {
            if (row->PendingDestroy()) continue;
            Node* label = row->Find("resultTxt");
            out.push_back(label && label->Get<td::Text>() ? label->Get<td::Text>()->GetText() : "<no text>");
        }
        return out;
    }
    // Names of the live children of a node.
    std::vector<std::string> ChildNames(const std::string& path) {
        std::vector<std::string> out;
        if (Node* n = Find(path))
            for (const auto& c : n->Children())
                if (!c->PendingDestroy()) out.push_back(c->Name());
        return out;
    }
};

}  // namespace td::test
