#pragma once
#include "engine/Geometry.h"

namespace td {

class Image;
class Node;
class Text;
struct ShengLing;

// The race card of the rewards screen: a race as the rewards help it grow. It shows one of the player's own
// races, never a race the player does not have.
class GetTianCaiRole {
public:
    // Builds the card under `parent`, centred at `position`, hidden until it is given a race.
    GetTianCaiRole(Node& parent, Vec2 position);
    // Shows the strongest race of the roster (the first of equals), or hides the card when there is none.
    void ShowStrongest();
    void ShowRace(const ShengLing& race);

    Node* card = nullptr;
    Image* roleImg = nullptr;
    Text* nameTxt = nullptr;
    Text* zhanLiTxt = nullptr;
    Text* sumTxt = nullptr;
    Text* qiangZheTxt = nullptr;
    Text* qiwuTxt = nullptr;
    Text* qiangZheInfoTxt = nullptr;

    static constexpr Vec2 kSize{560, 190};
};

}  // namespace td
