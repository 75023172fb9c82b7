/*
 * Shows the find of an exploration: on each showing it draws an object and an amount of origin,
 * pays the origin, hands the object to the chosen race and adds a report line. The rewards are
 * given in OnShown, so the button only closes the pop-up. shenglingIndex has to be set before the
 * panel is shown.
 */
#include "resources/GetQiwuPanel.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "state/JsonManager.h"
#include "state/SlInfoData.h"

namespace td {

GetQiwuPanel::GetQiwuPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "GetQiwuPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {620, 760});
    ui::PopupTitle(frame, "探索奇物");
    ui::Picture(frame, "QiwuImg", {0, -200}, {130, 130}, Picture{Shape::Star, palette::kGold, palette::kGoldPale, ""});
    qiwuName = &ui::Label(frame, "qiwuName", {0, -100}, {520, 48}, "", 36, palette::kText);
    Node& reward = ui::Box(frame, "Reward", {0, -40}, {300, 48});
    ui::Picture(reward, "Icon", {-70, 0}, {40, 40}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    ui::Label(reward, "Caption", {-10, 0}, {80, 40}, "本源", 28, palette::kTextDim);
    sum = &ui::Label(reward, "sum", {70, 0}, {100, 44}, "", 34, palette::kGoldPale);
    Node& list = ui::Box(frame, "contentPos", {0, 120}, {560, 240});
    contentPos = &ScrollList::Make(list, 8);
    getBtn = &ui::BottomClose(frame, "getBtn", "收下", [this] { GetBtn(); }, {240, 76}, 30);
}

// Each run draws and pays again, so the panel should be shown once per find.
void GetQiwuPanel::OnShown() {
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    const auto& objects = SlInfoData::instance->_InfoQiwu;
    getBenYuan = ctx_.random.Range(2, 9);
    // The index is kept within the table, for example 0 to 11 for 12 objects; an empty table gives
    // 0, and the name is then left unset.
    qiwuIndex = objects.empty() ? 0 : std::clamp(ctx_.random.Range(0, static_cast<int>(objects.size()) - 1), 0,
                                                 static_cast<int>(objects.size()) - 1);
    // Lines from an earlier find are removed, and the counter that numbers their nodes starts
    // again at 0.
    for (const auto& child : contentPos->Children()) child->Destroy();
    lines_ = 0;
    sum->SetText(std::to_string(getBenYuan));
    if (!objects.empty()) {
        const QiWu& found = objects[static_cast<std::size_t>(qiwuIndex)];
        qiwuName->SetText(CloneManager::JudgeLvDecideColor(found.lv, found.name));
    }
    // The origin comes with the find, so closing the game on the pop-up loses nothing.
    UIManagers::instance->purse.Earn(Currency::BenYuan, getBenYuan);
    // A race index outside the roster ends here: the origin is already paid, but no object is
    // handed over and no line is added.
    if (shenglingIndex < 0 || static_cast<std::size_t>(shenglingIndex) >= roster.size()) return;
    // Passes on the index drawn above, so the race gets the object whose name is on display.
    GameManagers::instance->JudgeExistQiWu(shenglingIndex, qiwuIndex);
    ShengLing& race = *roster[static_cast<std::size_t>(shenglingIndex)];
    const std::string row = GameManagers::instance->BreakthroughReport(race, 5, 1);
    ui::Label(*contentPos, "GetQiwuTxt_" + std::to_string(lines_++), {0, 0}, {540, 110}, row, 24, palette::kText)
        .SetAlign(TextAlign::Left);
}

void GetQiwuPanel::GetBtn() {
    Hide();
    UIManagers::instance->b = true;
}

}  // namespace td
