#pragma once
#include <string>

#include "engine/Text.h"

namespace td::ui {

// Sets a label only when its text changes, so a screen that refreshes every frame lays nothing out again.
inline void SetTextIf(Text& text, const std::string& value) {
    if (text.GetText() != value) text.SetText(value);
}

}  // namespace td::ui
