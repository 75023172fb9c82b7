/*
 * Declares a card that reaches its cave by index and borrows its button pictures from the tab that
 * made it.
 */
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "engine/GameContext.h"
#include "engine/Picture.h"
#include "state/DongTian.h"

namespace td {

class Button;
class Effect;
class Image;
class Node;
class Text;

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
    // A reference, so the array's owner must outlive the card.
    const std::array<Picture, 2>& btnSp_;
    // Starts at -1 so that the first ShowInfo on a level 1 cave sees a change and fills the texts.
    int shownLv_ = -1;
};

}  // namespace td
