#include "engine/Button.h"

namespace td {

bool Button::Click() {
    if (!interactable) return false;
    // Copy: a handler may add or remove listeners.
    std::vector<Handler> handlers = handlers_;
    for (auto& h : handlers) h();
    return true;
}

}  // namespace td
