#pragma once
#include "engine/Screen.h"

namespace td {

// A game screen: a Screen whose pop-up frames play their opening bounce each time it is shown.
class Panel : public Screen {
public:
    using Screen::Screen;

protected:
    void PlayOpening() override;
};

}  // namespace td
