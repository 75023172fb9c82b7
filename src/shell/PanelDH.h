#pragma once
#include "engine/Component.h"

namespace td {

class Tweens;

// The opening bounce of a pop-up panel: it appears slightly small and grows back to full size. The panel scales
// as one piece, so a renderer may draw it bouncing from one picture of it at full size.
class PanelDH : public Component {
public:
    // Runs each time the panel is shown.
    void OnShown(Tweens& tweens);

protected:
    void OnAttached() override;
};

}  // namespace td
