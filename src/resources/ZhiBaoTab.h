#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/Picture.h"

namespace td {

class Button;
class Node;
class ZhiBaoPanelPre;

// One tab of the treasure screen: the cards of the owned treasures of one kind, bestow all and take all back.
// The blessing tab (FuZePanel) and the fortune tab (QiYunPanel) are this class with their kind as data.
class ZhiBaoTab {
public:
    ZhiBaoTab(GameContext& ctx, Node& parent, const std::string& name, const std::string& kind);
    ~ZhiBaoTab();

    void Show();
    void Hide();
    // Rebuilds the cards of the owned treasures of this kind, in owned-list order.
    void LoadZhiBao();
    void AllShangCiBtn();
    void AllCancleBtn();
    // Hides the bestow-all result.
    void Quit();
    void Tick();

    std::string kind;
    Node* root = nullptr;
    Node* contentPos = nullptr;
    Node* emptyTxt = nullptr;
    Button* allShangCiBtn = nullptr;
    Button* allCancleBtn = nullptr;
    Node* resultPanel = nullptr;
    Node* resultPos = nullptr;
    std::vector<std::unique_ptr<ZhiBaoPanelPre>> cards;
    // The upgrade button: normal, maxed.
    std::array<Picture, 2> btnSp{};

private:
    void AddResultLine(const std::string& text);
    GameContext& ctx_;
    int lines_ = 0;
};

}  // namespace td
