#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/Picture.h"
#include "shell/Panel.h"
#include "state/DongTian.h"

namespace td {

class Button;
class Effect;
class Image;
class KaiPiSucceedPanel;
class Text;

// What a cave heaven's card and pop-up say it does; "" when a breakthrough cave heaven's tier has no races.
std::string DongTianEffect(const DongTian& cave);
// The spiritual energy an income cave heaven pays every 60 seconds.
long long DongTianIncome(const DongTian& cave);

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
    GameContext& ctx_;
};

// One card of the upgrading tab.
class DongTianPanelPre {
public:
    DongTianPanelPre(GameContext& ctx, Node& parent, const std::string& name, std::size_t ownedIndex,
                     const std::array<Picture, 2>& btnSp);
    void ShowInfo();
    void UpLvBtn();
    DongTian* dongtian() const;

    std::size_t ownedIndex;
    Text* lvTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* effectTxt = nullptr;
    Text* costTxt = nullptr;
    Text* btnTxt = nullptr;
    Node* redImg = nullptr;
    Button* upLvBtn = nullptr;
    Image* uplvbtnImg = nullptr;
    Effect* upLvFx = nullptr;

private:
    const std::array<Picture, 2>& btnSp_;
};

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

// The cave-heaven screen: opening and upgrading.
class DongTianPanel : public Panel {
public:
    DongTianPanel(GameContext& ctx, Node& parent);
    ~DongTianPanel() override;
    void OnShown() override;
    void Tick(float dt) override;
    void KaiPiBtn();
    void UpLevelBtn();

    DongTianKaiPi& KaiPi() const { return *kaiPi_; }
    DongTianUpLv& UpLv() const { return *upLv_; }

    Button* kaiPiBtn = nullptr;
    Button* upLevelBtn = nullptr;
    Button* closeBtn = nullptr;
    std::array<Picture, 2> btnSp{};

private:
    void ShowTab(bool opening);
    std::unique_ptr<DongTianKaiPi> kaiPi_;
    std::unique_ptr<DongTianUpLv> upLv_;
    bool opening_ = true;
    bool markersPlaced_ = false;
};

// The pop-up of a newly opened cave heaven.
class KaiPiSucceedPanel : public Panel {
public:
    KaiPiSucceedPanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;
    void QuitBtn() { Hide(); }

    DongTian dongtian;
    Text* nameTxt = nullptr;
    Text* effectTxt = nullptr;
    Image* roleImg = nullptr;
    Button* quitBtn = nullptr;
};

}  // namespace td
