#pragma once
#include <optional>
#include <vector>

#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;

// The first-run guide's button locks and its first highlight, and the later guide steps (the first event, the
// first invasion), shown one at a time: a step that comes while another is showing, or while the first-run guide
// still runs, waits its turn.
class RedImgManager : public Manager, public SingleMono<RedImgManager> {
public:
    // Lights the next waiting step once nothing else is showing.
    void Update(float dt) override;

    // The guide's opening step: show the first highlight and lock every main button, unless the guide is done.
    void ShowSS();
    // Only the button at `index` of mainBtns stays interactive; an index that matches none locks them all.
    // A tap on a locked button says why.
    void ShowSSBtn(int index);
    void ShowAllBtn();

    // A guide step: `marker` points at main button `index`, which is then the only one a player can tap. It lights
    // at once when the first-run guide is over and no other step is showing; otherwise it waits. Asking again for
    // a step that is showing or waiting changes nothing.
    void Point(Node* marker, int index);
    // The step of `marker` is done (or can no longer be done): its marker goes out, and the next waiting step
    // lights or, with none, every main button unlocks. The first-run guide keeps its own locks meanwhile.
    void Done(Node* marker);
    // The marker of the step showing now, or null.
    Node* Lit() const { return lit_ ? lit_->marker : nullptr; }

    std::vector<Button*> mainBtns;
    Node* ssfx1 = nullptr;

    // What a tap on a button the guide locked says.
    static constexpr const char* kLockedTip = "请先按指引操作";

private:
    struct Step {
        Node* marker;
        int index;
    };
    static bool FirstRunOver();
    void LightNext();

    std::vector<Step> waiting_;
    std::optional<Step> lit_;
};

}  // namespace td
