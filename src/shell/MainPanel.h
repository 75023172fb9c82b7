#pragma once
#include <vector>

#include "shell/GoalLine.h"
#include "shell/Panel.h"
#include "shell/PanelId.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Effect;
class Image;
class Text;

// The main screen: the headline values in the top bar, refreshed every frame; the function buttons that open
// every other screen (rows at the bottom, columns at the sides of the map); the world refresh with its charges;
// the slots of the tournament and task buttons; and the first-run guide's highlights.
class MainPanel : public Panel, public SingleMono<MainPanel> {
public:
    MainPanel(GameContext& ctx, Node& parent);
    // Hands the guide its button order.
    void OnCreated() override;
    // The start step: puts revealed tournament and task buttons into their slots and runs the guide's opening.
    void OnFirstShown() override;
    // Each show: the labels take their values before the first frame is drawn.
    void OnShown() override;
    void Tick(float dt) override;

    // Wires `btn` to open a panel.
    void ShowPanel(Button& btn, PanelId id);
    // The screen that opens as panel `id`: an entry of panelList, or the task screen or the ring puzzle.
    void AttachPanel(PanelId id, Screen& screen);
    Screen* PanelOf(PanelId id) const;
    void OpenPanel(PanelId id);
    void ReFreshData();
    void Init() {}

    // What the buttons with more than an opening do.
    void YunYuBtn();         // breeding: price check, screen 1, price rise, gauge
    void CiYuanBtn();        // world refresh for spiritual energy, or a free charge when none is left
    void RanDomEventBtn();   // events screen; ends the events step of the guide
    void TianCaiBtn();       // materials screen
    void RenwuBtn();         // task screen; ends the invasion step of the guide
    void Game2Btn();         // the ring puzzle
    // Raises the calamity gauge by 0.2 to 0.9, never above 100.
    void StirLiangJie();

    // What following (关注), friends (好友) and the secret realm (秘境) say when tapped.
    static constexpr const char* kOpensLaterTip = "即将开放，敬请期待";

    // The map's widgets: the layer that holds spawned collectibles (its first two children stay), the world in
    // its centre, and the world's name plate.
    void SetMap(Node& bgPos, Node& world, Text* worldName);
    // The function buttons in the first-run guide's order (RedImgManager::mainBtns).
    std::vector<Button*> GuideOrder() const;

    // Screens by index: 0 events, 1 breeding, 2 races, 3 world, 4 cave heavens, 5 supreme treasures, 6 laws,
    // 7 life seeds, 8 earth treasures, 9 heavenly materials, 10 origin rewards, 11 settings, 12 rankings,
    // 13 tournament, 14 energy burst.
    std::vector<Screen*> panelList = std::vector<Screen*>(kPanelListCount, nullptr);
    Screen* renwuPanel = nullptr;
    Screen* game2Panel = nullptr;

    Button* tianCaiBtn = nullptr;
    Button* diBaoBtn = nullptr;
    Button* mingZhongBtn = nullptr;
    Button* faZeBtn = nullptr;
    Button* zhiBaoBtn = nullptr;
    Button* dongTianBtn = nullptr;
    Button* shiJieBtn = nullptr;
    Button* shengLingBtn = nullptr;
    Button* yunYuBtn = nullptr;
    Button* ranDomEventBtn = nullptr;
    Button* kaiTianBtn = nullptr;
    Button* setBtn = nullptr;
    Button* ranking = nullptr;
    Button* getBenYuanBtn = nullptr;
    Button* ciYuanBtn = nullptr;
    Button* lingqiBFbtn = nullptr;
    Button* guanzuBtn = nullptr;
    Button* haoyouBtn = nullptr;
    Button* renwuBtn = nullptr;
    Button* game1Btn = nullptr;
    Button* game2Btn = nullptr;

    Text* lingQiTxt = nullptr;
    Text* zhanLiTxt = nullptr;
    Text* liangJieTxt = nullptr;
    Text* shiJieYiZhiTxt = nullptr;
    Text* benYuanTxt = nullptr;
    Text* ciyuanNumTxt = nullptr;
    Text* mingzhongNumTxt = nullptr;
    Node* numImg = nullptr;
    Node* GGImg = nullptr;
    Node* renWuRedImg = nullptr;
    Node* randomRedImg = nullptr;

    Effect* ciyuanFx = nullptr;
    Node* mapBgPos = nullptr;
    Node* kaitBtnPos = nullptr;
    Node* renwuPos = nullptr;
    Node* ssfx2 = nullptr;  // on the breed button
    Node* ssfx3 = nullptr;  // on the materials button
    Node* ssfx4 = nullptr;  // on the events button
    Node* ssfx5 = nullptr;  // on the world-refresh button
    Node* ssfx6 = nullptr;  // on the task button

    // Countdowns the timer manager and the invasion write into.
    Text* timeoverTxt = nullptr;    // tournament cooldown, on kaiTianBtn
    Text* ciyuanTimeTxt = nullptr;  // next refresh charge, over ciYuanBtn
    Text* wulingTimeTxt = nullptr;  // ring-puzzle cooldown, on game2Btn
    Text* rwTimerShowTxt = nullptr; // time left of the task, on renwuBtn
    // Prices shown on the buttons that cost spiritual energy.
    Text* lingqiCostTxt = nullptr;
    Text* yunYuCostTxt = nullptr;
    Text* worldNameTxt = nullptr;

    // The next goal, above the world refresh.
    GoalLine goal;

private:
    void BuildTopBar();
    void BuildGoal();
    void BuildDock();
    void BuildColumns();
    void BuildWorldRefresh();
    void WireButtons();
    Image* gaugeFill_ = nullptr;
};

}  // namespace td
