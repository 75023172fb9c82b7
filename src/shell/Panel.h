#pragma once
#include "engine/GameContext.h"
#include "engine/Screen.h"

namespace td {

// A game screen: a Screen that reaches the game's services and plays its panel's opening bounce.
class Panel : public Screen {
public:
    Panel(GameContext& ctx, Node& root) : Screen(root), ctx_(ctx) {}
    void OnShown() override;

protected:
    GameContext& ctx_;
};

}  // namespace td
