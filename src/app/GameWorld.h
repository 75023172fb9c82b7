#pragma once
#include <memory>
#include <vector>

#include "engine/GameContext.h"

namespace td {

class AllData;
class CSVTest;
class CloneManager;
class GameManagers;
class JsonManager;
class LoadingPanel;
class LoginGGData;
class MainPanel;
class Manager;
class Node;
class RedImgManager;
class Screen;
class SlInfoData;
class UIManagers;

// Every manager and screen of the game, created in one place.
class GameWorld {
public:
    explicit GameWorld(GameContext& ctx);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The start step of every manager, once before the first frame.
    void Start();
    // Per-frame work: managers, then every shown screen, in registration order.
    void Update(float dt);
    // The game closes.
    void TearDown();
    void SaveAll();

    // The layers of the widget tree, bottom to top.
    Node& mapLayer;
    Node& screenLayer;
    Node& loadingLayer;
    Node& overlayLayer;

private:
    GameContext& ctx_;
    // Managers, in creation order.
    std::unique_ptr<UIManagers> uiManagers_;
    std::unique_ptr<CloneManager> cloneManager_;
    std::unique_ptr<GameManagers> gameManagers_;
    std::unique_ptr<RedImgManager> redImgManager_;
    std::unique_ptr<AllData> allData_;
    std::unique_ptr<LoginGGData> loginGGData_;
    std::unique_ptr<JsonManager> jsonManager_;
    std::unique_ptr<CSVTest> csvTest_;
    std::unique_ptr<SlInfoData> slInfoData_;
    // Screens.
    std::unique_ptr<MainPanel> mainPanel_;
    std::unique_ptr<LoadingPanel> loadingPanel_;

    std::vector<Manager*> managers_;
    std::vector<Screen*> screens_;
};

}  // namespace td
