#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/GameContext.h"
#include "resources/ResourceTables.h"

namespace td {

class Button;
class Node;
class Text;
class TianCaiPanel;
class TianCaiPre;

// What tells the three materials tabs apart.
struct TianCaiKind {
    TianCaiType type;
    const char* panelName;  // JingHuaPanel, LingZhiPanel, YiHuoPanel
    const char* tabButton;  // jingCuiBtn, lingZhiBtn, shengHuoBtn
    const char* tabLabel;
    CollectibleKind item;
    const char* whatThing;  // how the information pop-up calls the material
};

// One tab of the materials screen: up to three race cards, the refresh with its cooldown, the free reward and
// the row of materials held. The three tabs are this one class with their kind as data.
class TianCaiTab {
public:
    TianCaiTab(GameContext& ctx, TianCaiPanel& screen, Node& parent, const TianCaiKind& kind);
    ~TianCaiTab();

    // The first showing builds the cards; later ones keep them.
    void Show();
    void Hide();
    void RefreshPanel();
    void RefreshBtn();
    void GGBtn();
    void GetAward();
    void Tick(float dt);

    const TianCaiKind& kind;
    Node* root = nullptr;
    Button* refreshBtn = nullptr;
    Button* GGgetBtn = nullptr;
    Node* downPanelPos = nullptr;
    Text* timeTipTxt = nullptr;
    std::vector<int> shenglingIndex;
    std::vector<std::unique_ptr<TianCaiPre>> cards;
    std::vector<Text*> itemNumTxts;

private:
    void BuildItems();
    void AddCard(int rosterIndex);
    void ClearCards();
    void TickCooldown();
    bool& Limit() const;
    float& Time() const;
    std::string Described(int grade) const;

    GameContext& ctx_;
    TianCaiPanel& screen_;
    bool created_ = false;
    int cardCount_ = 0;
    int shownSeconds_ = -1;
    std::array<int, 6> shownHeld_{-1, -1, -1, -1, -1, -1};
};

}  // namespace td
