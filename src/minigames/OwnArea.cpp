#include "minigames/OwnArea.h"

#include "engine/Node.h"
#include "engine/PointerEvents.h"

namespace td {

void OnOwnArea(Node& area, std::function<void()> onPress) {
    area.Add<PointerEvents>().onDown = [onPress = std::move(onPress)](Vec2) { onPress(); };
}

void KeepPress(Node& widget) {
    // The press is routed to the nearest node that handles presses: this one, which leaves it to the tap.
    widget.Add<PointerEvents>().onDown = [](Vec2) {};
}

}  // namespace td
