/*
 * Shows the name, race and effect of one owned item in a pop-up as large as the layout. The caller
 * writes the kind, race and index into the fields and then calls Show, which looks the item up in
 * the race's own list, fills the three labels and activates the node. TouchScreen deactivates the
 * node again but keeps it and its labels for the next showing.
 */
#include "races/ShengLingTxtChackPanel.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Text.h"
#include "races/RaceUi.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/ShengLing.h"

namespace td {
namespace {

// The item at `index` of the race's list of that kind, or null.
const CatalogRecord* ItemOf(const ShengLing& sl, shenglingCheckType kind, int index) {
    // The bounds check turns an index the list does not reach into null: index 3 of a three-item
    // list gives null. The pointer returned refers into the list itself, so it must not be kept
    // across a change to that list.
    auto pick = [index](const auto& list) -> const CatalogRecord* {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
        return &list[static_cast<std::size_t>(index)];
    };
    switch (kind) {
    case shenglingCheckType::强者: return pick(sl.ownQiangZhe);
    case shenglingCheckType::奇物: return pick(sl.ownQiWu);
    case shenglingCheckType::秘法: return pick(sl.ownMiFa);
    case shenglingCheckType::血脉: return pick(sl.ownXueMai);
    }
    return nullptr;
}

}  // namespace

ShengLingTxtChackPanel& ShengLingTxtChackPanel::Build(Node& parent) {
    Node& holder = ui::Box(parent, "infoPanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    ui::Blocker(holder, "Mask");
    Node& frame = ui::Box(holder, "Frame", {0, 0}, {540, 330});
    frame.raycastTarget = true;
    frame.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a), palette::kGold, ""});
    auto& p = holder.Add<ShengLingTxtChackPanel>();
    p.nameTxt = &ui::Label(frame, "nameTxt", {0, -92}, {480, 54}, "", 38, palette::kText);
    p.shenglingNameTxt = &ui::Label(frame, "shenglingNameTxt", {0, -22}, {480, 44}, "", 30, palette::kText);
    p.effectTxt = &ui::Label(frame, "effectTxt", {0, 44}, {480, 44}, "", 30, palette::kJade);
    ui::Label(frame, "Hint", {0, 118}, {480, 32}, "点击任意处关闭", 22, palette::kTextDim);
    ShengLingTxtChackPanel* self = &p;
    // The raw pointer is to a component on the same node as the handler.
    holder.Add<PointerEvents>().onDown = [self](Vec2) { self->TouchScreen(); };
    holder.SetActive(false);
    return p;
}

void ShengLingTxtChackPanel::Show() {
    const CatalogRecord* item = shengling ? ItemOf(*shengling, checkType, index) : nullptr;
    // With no race or no such item, nothing is touched: the pop-up keeps its earlier texts and
    // stays hidden or visible as it was.
    if (!item) return;
    nameTxt->SetText(CloneManager::JudgeLvDecideColor(item->lv, item->name));
    shenglingNameTxt->SetText(races::ColouredName(*shengling));
    effectTxt->SetText("所有生灵战力+" + std::to_string(item->effect) + "%");
    GetNode().SetActive(true);
}

void ShengLingTxtChackPanel::TouchScreen() { GetNode().SetActive(false); }

}  // namespace td
