#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/GameContext.h"
#include "engine/Picture.h"

namespace td {

class DongTianPanelPre;
class Node;

// The upgrading tab: one card per owned cave heaven.
class DongTianUpLv {
public:
    DongTianUpLv(GameContext& ctx, Node& parent);
    ~DongTianUpLv();
    void LoadDongTian();
    void Tick();

    Node* root = nullptr;
    Node* contentPos = nullptr;
    Node* emptyTxt = nullptr;
    std::vector<std::unique_ptr<DongTianPanelPre>> cards;
    std::array<Picture, 2> btnSp{};

private:
    GameContext& ctx_;
};

}  // namespace td
