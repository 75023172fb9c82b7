#pragma once
#include <memory>
#include <vector>

#include "shell/Panel.h"

namespace td {

class Effect;
class Image;
class TianMoFightPanel;
struct ShengLing;

// The demons' arrival: 3 seconds of the portal, 5 of the armies clashing, 2 of lightning, then the result.
class TianMoJoinPanel : public Panel {
public:
    TianMoJoinPanel(GameContext& ctx, Node& parent);
    void OnShown() override;
    void OnHidden() override;
    void Tick(float dt) override;

    // The picture index of the race with the highest combat power (slList sorted, first entry); 0 for no race.
    int RefreshRanking();
    // Highest combat power first; equal values keep their order.
    static void BubbleSort(std::vector<std::shared_ptr<ShengLing>>& arr);

    Effect* tianmoJoinFx = nullptr;
    Effect* bing = nullptr;
    Effect* bing1 = nullptr;
    Effect* shandianFx = nullptr;
    std::vector<Image*> roleImg;
    Node* tianmoImg = nullptr;
    TianMoFightPanel* tianmoResultPanel = nullptr;
    std::vector<std::shared_ptr<ShengLing>> slList;
    bool isPlay1 = false;
    bool isPlay2 = false;
    bool isPlay3 = false;
    float timer1 = 3;
    float timer2 = 5;
    float timer3 = 2;

private:
    // Starts phase 1: the portal opens.
    void Begin();
    static void Play(Effect* fx);
    static void Stop(Effect* fx);
    void SetHolders(bool shown);
};

}  // namespace td
