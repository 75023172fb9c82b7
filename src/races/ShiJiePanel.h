#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class Effect;
class Image;
class Node;
class Text;
struct ShengLing;

// The world screen: the world's statistics, and the world level bought with world will. A level that reaches a
// new world tier plays the tier effect when the screen closes.
class ShiJiePanel : public Panel {
public:
    ShiJiePanel(GameContext& ctx, Node& parent);
    // Finds the strongest race.
    void OnShown() override;
    void Tick(float dt) override;

    std::string RefreshRanking();
    static std::vector<std::shared_ptr<ShengLing>> BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr);
    void ReFreshPanel();
    // Sets the price of the next level and returns the next tier's name (empty at the top tier).
    std::string JudgeNowShiJie();
    void UpLevelBtn();
    void OnHide();

    int cost = 1;
    std::string zuiqiangName;
    std::vector<std::shared_ptr<ShengLing>> slList;
    bool isShowFx = false;

    Text* zhongQunNumTxt = nullptr;
    Text* shengLingSumTxt = nullptr;
    Text* zhanLiSumTxt = nullptr;
    Text* kaiPiKongJianNumTxt = nullptr;
    Text* zuiQiangZhongZuTxt = nullptr;
    Text* chuanZhaoZiBaoNumTxt = nullptr;
    Text* levelLingLiTxt = nullptr;
    Text* shiJieGuiMoTxt = nullptr;
    Text* upGuiMoTipTxt = nullptr;
    Text* costYiZhiTxt = nullptr;
    Button* upLevelBtn = nullptr;
    Image* uplvBtnImg = nullptr;
    Node* redImg = nullptr;
    std::array<Picture, 2> btnSp{};
    Effect* upLvFx = nullptr;
    Effect* fx = nullptr;
    Button* closeBtn = nullptr;
    Button* upLevelPanelBtn = nullptr;
    Button* lianHuaPanelBtn = nullptr;
};

}  // namespace td
