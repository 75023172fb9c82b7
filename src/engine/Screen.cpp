#include "engine/Screen.h"

namespace td {

void Screen::Show() {
    bool wasActive = root_.ActiveSelf();
    root_.SetActive(true);
    if (!wasActive) OnShown();
    if (!everShown_) {
        everShown_ = true;
        OnFirstShown();
    }
}

void Screen::Hide() {
    if (!root_.ActiveSelf()) return;
    root_.SetActive(false);
    OnHidden();
}

}  // namespace td
