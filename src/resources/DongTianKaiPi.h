#pragma once
#include <vector>

#include "engine/GameContext.h"
#include "engine/Geometry.h"
#include "state/DongTian.h"

namespace td {

class Button;
class KaiPiSucceedPanel;
class Node;
class Text;

// The opening tab: the small map with a marker per owned cave heaven, the price and the open button.
class DongTianKaiPi {
public:
    DongTianKaiPi(GameContext& ctx, Node& parent);
    void JudgeKaiPiLimit();
    void RefreshInfo();
    void KaiPiKongJianBtn();
    // Draws one of the tier's remaining cave heavens and makes it owned.
    DongTian RandomKaiPiDongTian();
    void ShowKaiPi();
    // The price of an opening in the current tier.
    int Cost() const { return shijieLv * 10 + 5; }

    int shijieLv = 1;
    Node* root = nullptr;
    Button* kaiPIKongJianBtn = nullptr;
    Node* tipBg = nullptr;
    Node* redImg = nullptr;
    Text* costTxt = nullptr;
    Node* mapPos = nullptr;
    KaiPiSucceedPanel* kaipiPanel = nullptr;
    std::vector<Node*> markers;

private:
    void AddMarker(const DongTian& cave, std::size_t place);
    Vec2 RandomMarkerPlace();
    bool CoversAMarker(Vec2 at) const;
    GameContext& ctx_;
};

}  // namespace td
