/*
 * Keeps an on/off state and passes each change to the listeners in the order they were added.
 */
#include "engine/Toggle.h"

namespace td {

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    // A copy, so a listener may add another one without upsetting this loop.
    std::vector<Handler> handlers = handlers_;
    for (auto& h : handlers) h(isOn_);
}

bool Toggle::Click() {
    if (!interactable) return false;
    SetIsOn(!isOn_);
    return true;
}

}  // namespace td
