#pragma once
#include "engine/Geometry.h"

namespace td {

class Node;
class Text;

// The sample race card of the rewards screen: a race as the rewards help it grow, with fixed values; it reads no
// game state.
class GetTianCaiRole {
public:
    // Builds the card under `parent`, centred at `position`.
    GetTianCaiRole(Node& parent, Vec2 position);

    Node* card = nullptr;
    Text* nameTxt = nullptr;
    Text* zhanLiTxt = nullptr;
    Text* sumTxt = nullptr;
    Text* qiangZheTxt = nullptr;
    Text* qiwuTxt = nullptr;
    Text* qiangZheInfoTxt = nullptr;

    static constexpr Vec2 kSize{560, 190};
};

}  // namespace td
