/*
 * Gathers the look and the small calculations that the race screens use, so that rows, tabs and
 * pop-ups match. The functions keep no state: builders add nodes under the parent they are given
 * and hand them back, and callers set pictures, text and visibility later. An inner pop-up starts
 * hidden and is opened with ShowInnerPopup, which finds the panel by the node name InnerPopup
 * gives it.
 */
#include "races/RaceUi.h"

#include <algorithm>
#include <charconv>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/ScrollList.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "resources/CloneManager.h"
#include "shell/PanelDH.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/PowerOrder.h"
#include "state/ShengLing.h"

namespace td::races {

std::string ColouredName(const ShengLing& sl) { return CloneManager::JudgeLvDecideColor(GradeOf(sl.lvName), sl.name); }

std::string BirthRealm(std::string_view lvName) {
    const int g = GradeOf(lvName);
    // Grade 0 stands for a text that is no grade. Otherwise grade g maps to the realm at index g -
    // 1, so grade 3 yields 元婴境.
    if (g == 0) return {};
    return CloneManager::JingJieColor(g, kRealmNames[static_cast<std::size_t>(g - 1)]);
}

std::vector<std::shared_ptr<ShengLing>> BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr) {
    // The list came in by value, so dropping null entries and sorting leave the caller's roster
    // and its indexes alone.
    std::erase(arr, nullptr);
    SortByPower(arr);
    return arr;
}

std::string ShortDecimal(double value) {
    char buf[40];
    // Fifteen digits hide binary rounding, so 0.1 + 0.2 prints as 0.3, not 0.30000000000000004.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

Text& LeftLabel(Node& parent, const std::string& name, Vec2 position, Vec2 size, const std::string& text,
                int fontSize, Color color) {
    Text& t = ui::Label(parent, name, position, size, text, fontSize, color);
    t.SetAlign(TextAlign::Left);
    return t;
}

Node& InnerPopup(Node& root, const std::string& name, Vec2 size) {
    Node& holder = ui::Box(root, name, {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(holder, "Frame", {0, 0}, size);
    holder.SetActive(false);
    return frame;
}

void ShowInnerPopup(Node& holder, Tweens& tweens) {
    holder.SetActive(true);
    if (Node* frame = holder.Find("Frame"))
        if (auto* bounce = frame->Get<PanelDH>()) bounce->OnShown(tweens);
}

void ScrollToTopNow(Node& content) {
    // The layout runs before the scroll, so the jump to the top works with the rows just added.
    if (auto* layout = content.Get<LayoutGroup>()) layout->Apply();
    if (Node* list = content.Parent())
        if (auto* scroll = list->Get<ScrollList>()) scroll->ScrollToTop();
}

Picture TabFace(bool selected) {
    return selected ? Picture{Shape::RoundRect, Color::Rgb(0xb8862a), palette::kGoldPale, ""}
                    : Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""};
}

Picture BuyFace(bool affordable) {
    return affordable ? Picture{Shape::RoundRect, Color::Rgb(0xb8862a), palette::kGoldPale, ""}
                      : Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""};
}

std::vector<Button*> TabRow(Node& parent, const std::string& name, Vec2 centre, Vec2 tabSize,
                            const std::vector<std::string>& labels, int fontSize,
                            const std::function<void(int)>& onTap) {
    std::vector<Button*> tabs;
    const float step = tabSize.x + 8;
    // Centres the row: three tabs 100 wide have a step of 108, so the first stands 108 left of the
    // centre.
    const float left = centre.x - step * static_cast<float>(labels.size() - 1) / 2;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        Vec2 at{left + step * static_cast<float>(i), centre.y};
        Button& b = ui::TextButton(parent, name + "_" + std::to_string(i), at, tabSize, labels[i], fontSize);
        // The first tab starts as selected; a tap only calls onTap, so the caller repaints the
        // faces.
        b.GetNode().Get<Image>()->picture = TabFace(i == 0);
        const int index = static_cast<int>(i);
        b.AddListener([onTap, index] { onTap(index); });
        tabs.push_back(&b);
    }
    return tabs;
}

Node& RedDot(Node& button, const std::string& name) {
    // Negative y is up, so a 120 by 64 button gets its dot at (50, -22), by the top right corner.
    Node& dot = ui::Box(button, name, {button.size.x / 2 - 10, -button.size.y / 2 + 10}, {24, 24});
    dot.Add<Image>(Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""});
    dot.SetActive(false);
    return dot;
}

}  // namespace td::races
