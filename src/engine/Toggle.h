#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"

namespace td {

// An on/off switch; a tap flips it and tells the listeners.
class Toggle final : public Component {
public:
    using Handler = std::function<void(bool)>;

    bool interactable = true;
    bool IsOn() const { return isOn_; }
    // Sets the state; listeners hear of it only when it changes.
    void SetIsOn(bool on);
    // Sets the state without telling anyone (initial state from saved data).
    void SetIsOnWithoutNotify(bool on) { isOn_ = on; }
    void AddListener(Handler handler) { handlers_.push_back(std::move(handler)); }
    bool Click();

private:
    bool isOn_ = true;
    std::vector<Handler> handlers_;
};

}  // namespace td
