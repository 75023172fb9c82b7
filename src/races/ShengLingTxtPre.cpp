/*
 * Builds one tappable row showing an item's name and links it to a detail pop-up. Build draws the
 * coloured name once and stores which item the row stands for; a tap runs TxtBtn, which copies
 * that identity into the pop-up and calls its Show.
 */
#include "races/ShengLingTxtPre.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/CatalogRecords.h"
#include "state/ShengLing.h"

namespace td {

ShengLingTxtPre& ShengLingTxtPre::Build(Node& list, const std::string& name, const CatalogRecord& item,
                                        shenglingCheckType kind, std::shared_ptr<ShengLing> race, int index,
                                        ShengLingTxtChackPanel* infoPanel) {
    // A list without a width falls back to 600. A list 540 wide gives a row of 524 and a label of
    // 494.
    const float width = list.size.x > 0 ? list.size.x - 16 : 600;
    Node& n = ui::Box(list, name, {0, 0}, {width, 76});
    auto& e = n.Add<ShengLingTxtPre>();
    Node& b = ui::Box(n, "txtBtn", {0, 0}, {width, 76});
    b.raycastTarget = true;
    b.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), Color::Rgb(0x6d5a2a), ""});
    e.nameTxt = &ui::Label(b, "nameTxt", {0, 0}, {width - 30, 60},
                           CloneManager::JudgeLvDecideColor(item.lv, item.name), 32, palette::kText);
    e.txtBtn = &b.Add<Button>();
    e.checkType = kind;
    e.shengling = std::move(race);
    // Must be the item's position in the race's list of this kind, because the pop-up finds the
    // item again by index.
    e.index = index;
    e.infoPanel = infoPanel;
    ShengLingTxtPre* self = &e;
    e.txtBtn->AddListener([self] { self->TxtBtn(); });
    return e;
}

void ShengLingTxtPre::TxtBtn() {
    if (!infoPanel) return;
    infoPanel->checkType = checkType;
    infoPanel->shengling = shengling;
    infoPanel->index = index;
    infoPanel->Show();
}

}  // namespace td
