#pragma once
#include <memory>
#include <string>

#include "engine/GameContext.h"

namespace td {

class Button;
class Effect;
class Image;
class Node;
class Text;
class ZhiBaoTab;
struct ShengLing;
struct ZhiBao;

// The treasure slot of a race for a kind: its blessing or its fortune treasure.
std::shared_ptr<ZhiBao>& HeldTreasure(ShengLing& race, const std::string& type);

// The card of one owned treasure: its level, effect and holder, the upgrade and the bestowal.
class ZhiBaoPanelPre {
public:
    ZhiBaoPanelPre(GameContext& ctx, ZhiBaoTab& tab, Node& parent, const std::string& name,
                   std::shared_ptr<ZhiBao> treasure);

    // The holder at creation: the last race in roster order holding a treasure of this name.
    void FindHolder();
    // Refreshes the card every frame; ties the holder to the owned treasure.
    void GetInfo();
    void UpLvBtn();
    void ShangCiBtn();

    std::shared_ptr<ZhiBao> zhibao;
    std::shared_ptr<ShengLing> shengling;  // the holder, or none
    Image* roleImg = nullptr;
    Text* lvTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* typeNameTxt = nullptr;
    Text* effectTxt = nullptr;
    Text* costBenYuanTxt = nullptr;
    Text* shangciTxt = nullptr;
    Node* redImg = nullptr;
    Button* upLvBtn = nullptr;
    Image* upbtnImg = nullptr;
    Text* btnTxt = nullptr;
    Button* shangciBtn = nullptr;
    Effect* upLvFx = nullptr;

private:
    GameContext& ctx_;
    ZhiBaoTab& tab_;
    bool built_ = false;
    int shownLv_ = 0;
    std::shared_ptr<ShengLing> shownHolder_;
};

}  // namespace td
