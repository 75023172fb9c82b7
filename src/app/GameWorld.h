#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/GameContext.h"
#include "engine/Screen.h"
#include "shell/PanelId.h"
#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

class Node;

// Every manager and screen of the game, created in one place and in one order:
// the save-state managers first, then each subsystem's set-up (see Setup.h), the main screen last.
class GameWorld {
public:
    explicit GameWorld(GameContext& ctx);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // Creates a manager; its start step and per-frame work run in creation order.
    template <class T, class... Args>
    T& AddManager(Args&&... args) {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        RegisterInstance(ref);
        managers_.push_back(std::move(m));
        return ref;
    }
    // Creates a screen; it ticks every frame while shown, in creation order.
    template <class T, class... Args>
    T& AddScreen(Args&&... args) {
        auto s = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *s;
        RegisterInstance(ref);
        screens_.push_back(std::move(s));
        return ref;
    }
    // Creates a screen the main screen opens, under the screen layer, and registers it as that panel.
    template <class T, class... Args>
    T& AddPanel(PanelId id, Args&&... args) {
        T& screen = AddScreen<T>(ctx, screenLayer, std::forward<Args>(args)...);
        RegisterPanel(id, screen);
        return screen;
    }
    // The screens the main screen opens, by panel.
    void RegisterPanel(PanelId id, Screen& screen) { panels_[Index(id)] = &screen; }
    Screen* Panel(PanelId id) const { return panels_[Index(id)]; }

    // The screen whose root node has this name (the screen's class name), or null.
    Screen* FindScreen(std::string_view name) const;
    template <class T>
    T* FindScreen(std::string_view name) const {
        return dynamic_cast<T*>(FindScreen(name));
    }

    // Every screen's OnCreated, then the start step of every manager, once before the first frame; then the
    // loading screen shows.
    void Start();
    // Per-frame work: managers, then every screen that ticks (shown, or asking to tick while hidden), in
    // registration order.
    void Update(float dt);
    // The game closes: the closing steps, then the save-all.
    void TearDown();
    // Something that must be settled before the closing save-all (a reward under way, say).
    void AddClosingStep(std::function<void()> step) { closingSteps_.push_back(std::move(step)); }
    void SaveAll();
    // A long gap between frames, as time away with the game closed: offered as offline earnings.
    void TimeAway(std::int64_t seconds) {
        if (onTimeAway) onTimeAway(seconds);
    }
    std::function<void(std::int64_t seconds)> onTimeAway;

    GameContext& ctx;
    // The layers of the widget tree, bottom to top.
    Node& mapLayer;      // the world map (panned by drag)
    Node& mapContent;    // what lies on the map: the world, the absorption point, collectibles
    Node& screenLayer;   // the main screen and every screen it opens
    Node& popupLayer;    // panels that open above other screens (tribulations, results)
    Node& loadingLayer;  // the loading screen
    Node& overlayLayer;  // the floating tip and the headline banner

private:
    template <class T>
    static void RegisterInstance(T& object) {
        if constexpr (std::is_base_of_v<SingleMono<T>, T>) SingleMono<T>::Register(object);
    }

    std::vector<std::unique_ptr<Manager>> managers_;
    std::vector<std::unique_ptr<Screen>> screens_;
    std::array<Screen*, kPanelIdCount> panels_{};
    std::vector<std::function<void()>> closingSteps_;
    Screen* loading_ = nullptr;
};

}  // namespace td
