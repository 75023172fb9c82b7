#pragma once
#include <string>

namespace td {

class Scene;

// The game's screen-reader view: every visible text of the UI, one line each, as the node's path, a tab and the
// text without colour tags (line breaks written as "\n"), from the top of the screen to the bottom.
std::string DumpTexts(Scene& scene);

}  // namespace td
