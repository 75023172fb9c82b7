#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Picture.h"

namespace td {

class Button;
class Image;
class Node;
class Text;
class Tweens;
struct ShengLing;

// Small pieces the race screens share: realm names, grade lookups, safe head-count arithmetic and the look of
// their rows, tabs and pop-ups.
namespace races {

// The eight realms, index 0 (lowest) to 7.
inline constexpr std::array<const char*, 8> kRealmNames{"凡胎境", "筑基境", "元婴境", "地仙境",
                                                        "天仙境", "真仙境", "大罗境", "大罗巅峰"};
// Beings born by one breeding of a race of grade g (index g - 1), in its birth realm g - 1.
inline constexpr std::array<std::int64_t, 6> kBirthCount{10000, 5000, 2500, 1250, 625, 200};

// The race's name in its grade colour.
std::string ColouredName(const ShengLing& sl);
// The birth realm of a grade text, in its realm colour; empty for any other text.
std::string BirthRealm(std::string_view lvName);
// A copy of the roster sorted by combat power, highest first; equal powers keep their roster order.
std::vector<std::shared_ptr<ShengLing>> BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr);
// A double in decimal with at most 15 significant digits ("1.5", "0.375").
std::string ShortDecimal(double value);

// A label aligned to the left.
Text& LeftLabel(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                int fontSize, Color color);
// A hidden pop-up inside a screen: a full-screen holder named `name` with its own dim mask and framed panel.
// Returns the panel.
Node& InnerPopup(Node& root, const std::string& name, Vec2 size);
// Shows an inner pop-up with its opening bounce.
void ShowInnerPopup(Node& holder, Tweens& tweens);
// A row of tab buttons named `name_0` ... in `parent`; each shows its label and calls `onTap(index)`.
std::vector<Button*> TabRow(Node& parent, const std::string& name, Vec2 centre, Vec2 tabSize,
                            const std::vector<std::string>& labels, int fontSize,
                            const std::function<void(int)>& onTap);
// Lays out a scroll list's content now and shows its top, so a list filled this frame is drawn in place.
void ScrollToTopNow(Node& content);
// The two faces of a tab: selected and not.
Picture TabFace(bool selected);
// The two faces of a buy button: affordable and not.
Picture BuyFace(bool affordable);
// A red dot in a button's corner.
Node& RedDot(Node& button, const std::string& name);

}  // namespace races
}  // namespace td
