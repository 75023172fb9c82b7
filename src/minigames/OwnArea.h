#pragma once
#include <functional>

namespace td {

class Node;

// A press on a pop-up's own area (its dim mask or its panel) runs `onPress`; a press on one of its buttons
// belongs to that button alone (see KeepPress).
void OnOwnArea(Node& area, std::function<void()> onPress);
// Keeps a press on this widget from reaching the area behind it.
void KeepPress(Node& widget);

}  // namespace td
