#pragma once
#include "shell/Panel.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;

// The tribulation pop-up: one row per tribulation so far, newest last. Closing it only hides it.
class TianJiePanel : public Panel, public SingleMono<TianJiePanel> {
public:
    TianJiePanel(GameContext& ctx, Node& parent);

    Node* TxtPos = nullptr;   // the row container (inside the scrolling list)
    Button* quitBtn = nullptr;
};

}  // namespace td
