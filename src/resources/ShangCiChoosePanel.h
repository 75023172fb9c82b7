#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/Panel.h"
#include "state/SingleMono.h"

namespace td {

class ScrollList;
class ZhiBaoPanelPre;
struct ShengLing;

// The race chooser of a treasure card: the holder first (its button takes the treasure back), then every race
// holding no treasure of the card's kind, highest grade first. A press beside the list closes it.
class ShangCiChoosePanel : public Panel, public SingleMono<ShangCiChoosePanel> {
public:
    ShangCiChoosePanel(GameContext& ctx, Node& parent);
    void Open(ZhiBaoPanelPre& card, const std::string& kind);
    void OnShown() override;
    void ShowCanChoose();
    // The race button: bestow the card's treasure on the race, or take it back from its holder.
    void NameBtn(const std::shared_ptr<ShengLing>& race);

    std::string type;
    ZhiBaoPanelPre* zhibaoPanelPre = nullptr;
    Node* contentPos = nullptr;

protected:
    // The card it was opened for may be rebuilt once it closes: it lets go of it.
    void OnHidden() override { zhibaoPanelPre = nullptr; }

private:
    // The races to choose from, in button order; the list builds only the buttons on screen.
    std::vector<std::shared_ptr<ShengLing>> choices_;
    ScrollList* list_ = nullptr;
};

}  // namespace td
