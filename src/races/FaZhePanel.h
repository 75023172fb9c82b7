#pragma once
#include <vector>

#include "shell/Panel.h"

namespace td {

class Button;
class Effect;
class FaZhePre;

// The law screen: one entry per law, each bought with world will. Closing recomputes every race, so the power
// law takes effect, and saves.
class FaZhePanel : public Panel {
public:
    FaZhePanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;
    void OnHide();

    Button* closeBtn = nullptr;
    std::vector<Effect*> upFxs;
    std::vector<FaZhePre*> entries;
};

}  // namespace td
