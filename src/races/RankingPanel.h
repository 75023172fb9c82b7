#pragma once
#include <memory>
#include <vector>

#include "shell/Panel.h"

namespace td {

class Button;
class Node;
struct ShengLing;

// The ranking of every race by combat power, highest first, made when the screen is shown.
class RankingPanel : public Panel {
public:
    RankingPanel(GameContext& ctx, Node& parent);
    void OnShown() override;

    void RefreshRanking();
    static std::vector<std::shared_ptr<ShengLing>> BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr);
    void OnHide();

    Button* closeBtn = nullptr;
    Node* contentPos = nullptr;
};

}  // namespace td
