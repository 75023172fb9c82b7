#pragma once
#include "shell/Panel.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;
class Text;

// The wondrous-object pop-up of an exploration: the race at `shenglingIndex` finds an object, part of it breaks
// through and part dies; the player gains a little origin. Set the index, then Show().
class GetQiwuPanel : public Panel, public SingleMono<GetQiwuPanel> {
public:
    GetQiwuPanel(GameContext& ctx, Node& parent);
    // Draws and applies the find, then fills the pop-up.
    void OnShown() override;
    // Closes the pop-up and opens the phenomenon gate again.
    void GetBtn();

    int shenglingIndex = 0;
    int getBenYuan = 0;
    int qiwuIndex = 0;
    Text* sum = nullptr;
    Text* qiwuName = nullptr;
    Node* contentPos = nullptr;
    Button* getBtn = nullptr;

private:
    int lines_ = 0;
};

}  // namespace td
