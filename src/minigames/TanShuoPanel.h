#pragma once
#include <functional>
#include <memory>
#include <string>

#include "shell/Panel.h"

namespace td {

class Button;
class Text;
struct ShengLing;

// The exploration pop-up of a vortex: it names one race drawn at random and offers to guide it into the vortex.
// Guiding hands the race to the wondrous-object pop-up; a tap anywhere else on the pop-up gives nothing.
class TanShuoPanel : public Panel {
public:
    TanShuoPanel(GameContext& ctx, Node& parent);
    void Tick(float dt) override;

    // Guides the race into the vortex: the wondrous-object pop-up takes over (and opens the gate when it closes).
    void ZhiYinBtn();
    // A tap on the pop-up's own area: it closes and the gate opens.
    void OnPointerDown();

    int index = -1;
    std::shared_ptr<ShengLing> shengling;
    Text* infoTxt = nullptr;
    Button* zhiyinBtn = nullptr;
    Button* closeBtn = nullptr;
    Node* targetTr = nullptr;
    // Shows the wondrous-object pop-up for the race at a roster index.
    std::function<void(int shenglingIndex)> showQiwu;

protected:
    // Draws the race.
    void OnShown() override;
    // Closed in any way but the hand-over, the gate opens again.
    void OnHidden() override;

private:
    bool handingOver_ = false;
    bool infoBuilt_ = false;
    const ShengLing* shownRace_ = nullptr;
    std::string shownName_;
};

}  // namespace td
