#pragma once
#include <memory>
#include <vector>

#include "shell/Panel.h"

namespace td {

class Button;
class Node;
class ScrollList;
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
    // The entry list: it builds only the entries on screen.
    Node* contentPos = nullptr;

private:
    ScrollList* list_ = nullptr;
    std::vector<std::shared_ptr<ShengLing>> sorted_;  // the races by place, as sorted when the screen was shown
};

}  // namespace td
