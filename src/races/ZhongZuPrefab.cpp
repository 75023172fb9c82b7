/*
 * Shows one race as a tappable row in a list. Build lays out the widgets, stores pointers to them
 * in the component and wires the tap. ReFreshPanel then compares the race with the values last
 * written and touches the widgets only on a difference, which makes frequent calls cheap. A tap
 * passes the shared race on to the inspection screen.
 */
#include "races/ZhongZuPrefab.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "races/ChaKanPanel.h"
#include "races/RaceUi.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"

namespace td {

ZhongZuPrefab& ZhongZuPrefab::Build(Node& list, const std::string& name, std::shared_ptr<ShengLing> race,
                                    ChaKanPanel* inspection) {
    // A list without a width yet gets 620. Otherwise a list 700 wide gives a row of 684, with left
    // at -342 from the row's centre.
    const float width = list.size.x > 0 ? list.size.x - 16 : 620;
    Node& n = ui::Box(list, name, {0, 0}, {width, 128});
    n.raycastTarget = true;
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), Color::Rgb(0x6d5a2a), ""});
    const float left = -width / 2;
    ZhongZuPrefab& e = n.Add<ZhongZuPrefab>();
    e.shengling = std::move(race);
    e.chakan = inspection;
    e.roleImg = &ui::Picture(n, "roleImg", {left + 66, 0}, {100, 100}, Picture{});
    e.nameTxt = &races::LeftLabel(n, "nameTxt", {left + 270, -28}, {300, 46}, "", 34, palette::kText);
    ui::Label(n, "LevelCaption", {width / 2 - 150, -28}, {70, 36}, "等级", 24, palette::kTextDim);
    e.levelTxt = &races::LeftLabel(n, "levelTxt", {width / 2 - 60, -28}, {100, 40}, "", 30, palette::kGoldPale);
    ui::Label(n, "ZhanLiCaption", {left + 160, 30}, {70, 36}, "战力", 24, palette::kTextDim);
    e.sumZhanLiTxt = &races::LeftLabel(n, "sumZhanLiTxt", {left + 290, 30}, {180, 40}, "", 28, palette::kGoldPale);
    ui::Label(n, "NumCaption", {width / 2 - 230, 30}, {70, 36}, "数量", 24, palette::kTextDim);
    e.roleNumTxt = &races::LeftLabel(n, "roleNumTxt", {width / 2 - 100, 30}, {180, 40}, "", 28, palette::kJade);
    // The listener holds the entry, not the race, so after Show a tap opens the new race.
    ZhongZuPrefab* self = &e;
    n.Add<Button>().AddListener([self] { self->UpdateChaKan(); });
    e.ReFreshPanel();
    return e;
}

void ZhongZuPrefab::Show(std::shared_ptr<ShengLing> race) {
    shengling = std::move(race);
    // The reset forces a rewrite: picNumber is not among the compared values, so a race equal in
    // those five would otherwise keep the old picture.
    seenLevel_ = -1;
    ReFreshPanel();
}

void ZhongZuPrefab::ReFreshPanel() {
    if (!shengling) return;
    const ShengLing& sl = *shengling;
    // Compares raw values, so number parsing and formatting are skipped while nothing changed.
    if (seenLevel_ == sl.LeveL && seenName_ == sl.name && seenGrade_ == sl.lvName && seenPower_ == sl.AllZhanLi &&
        seenSum_ == sl.AllSum)
        return;
    seenLevel_ = sl.LeveL;
    seenName_ = sl.name;
    seenGrade_ = sl.lvName;
    seenPower_ = sl.AllZhanLi;
    seenSum_ = sl.AllSum;
    const Picture& picture = UIManagers::instance->RaceImage(sl.picNumber);
    if (!(roleImg->picture == picture)) roleImg->picture = picture;
    nameTxt->SetText(races::ColouredName(sl));
    levelTxt->SetText(std::to_string(sl.LeveL));
    sumZhanLiTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllZhanLi), true));
    roleNumTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllSum), true) + "位");
}

void ZhongZuPrefab::UpdateChaKan() {
    if (!chakan || !shengling) return;
    // The race is set before Show so that the screen has it when it opens.
    chakan->shengling = shengling;
    chakan->Show();
    JsonManager::instance->ZhongZuLoadSave(shengling->name);
}

}  // namespace td
