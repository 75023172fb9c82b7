#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

namespace td {

// A tappable widget. A non-interactable button still takes the tap (nothing under it is hit) but does nothing
// except tell the scene's refusal listener why, if it knows.
class Button final : public Component {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    // Why a tap does nothing while the button is not interactable ("本源不足"); unset or empty: no reason to give.
    std::function<std::string()> refusal;
    // The back key (Escape, a phone's back button) taps this button while it is the top-most one a player could
    // tap: set on every close button, so backing out runs the same close path.
    bool closesOnBack = false;
    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    // What a tap does: runs every handler when interactable. Returns whether it ran them.
    bool Click();
    // The reason a refused tap gives: empty when there is none.
    std::string Refusal() const { return refusal ? refusal() : std::string(); }

private:
    std::vector<Handler> handlers_;
};

}  // namespace td
