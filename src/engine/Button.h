#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace td {

// A tappable widget. A non-interactable button still takes the tap (nothing under it is hit) but does nothing.
class Button : public Component {
public:
    using Handler = std::function<void()>;

    bool interactable = true;
    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    void RemoveAllListeners() { handlers_.clear(); }
    // What a tap does: runs every handler when interactable. Returns whether it ran them.
    bool Click();

private:
    std::vector<Handler> handlers_;
};

}  // namespace td
