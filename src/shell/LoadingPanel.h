#pragma once
#include "shell/Panel.h"

namespace td {

class Image;
class Text;

// The loading bar shown at start; after four seconds it hands over to the main screen and the map.
class LoadingPanel : public Panel {
public:
    LoadingPanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;

    Image* fillImg = nullptr;
    Screen* mainPnael = nullptr;
    Node* mapPanel = nullptr;

private:
    Text* percent_ = nullptr;
};

}  // namespace td
