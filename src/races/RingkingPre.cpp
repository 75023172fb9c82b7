/*
 * Builds one ranking row and refills it for whichever race it is given next. Build creates the
 * texts empty; Show then sets the parts that depend on the place, stores the race and calls
 * ShowInfo for the rest. Since a row is reused, frame and colour are set both for the first three
 * places and for the others, or gold would stay behind.
 */
#include "races/RingkingPre.h"

#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "races/RaceUi.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/ShengLing.h"

namespace td {

namespace {

Picture Frame(bool top3) {
    return Picture{Shape::RoundRect, top3 ? Color::Rgb(0x2a2010, 220) : Color::Rgb(0x0a1230, 220),
                   top3 ? palette::kGold : Color::Rgb(0x3a3460), ""};
}

}  // namespace

RingkingPre& RingkingPre::Build(Node& list, const std::string& name) {
    // Leaves 16 spare in a list of known width, so 640 gives 624; a list with no width gets 620.
    const float width = list.size.x > 0 ? list.size.x - 16 : 620;
    Node& n = ui::Box(list, name, {0, 0}, {width, 72});
    auto& e = n.Add<RingkingPre>();
    e.bg_ = &n.Add<Image>(Frame(false));
    e.rankTxt = &ui::Label(n, "rankTxt", {-270, 0}, {60, 44}, "", 30, palette::kTextDim);
    e.nameTxt = &ui::Label(n, "nameTxt", {-160, 0}, {150, 44}, "", 28, palette::kText);
    e.zhanliTxt = &ui::Label(n, "zhanliTxt", {-10, 0}, {150, 44}, "", 28, palette::kGoldPale);
    e.numTxt = &ui::Label(n, "numTxt", {140, 0}, {150, 44}, "", 28, palette::kJade);
    e.qiangzheTxt = &ui::Label(n, "qiangzheTxt", {232, 0}, {50, 44}, "", 28, palette::kText);
    e.qiwuTxt = &ui::Label(n, "qiwuTxt", {282, 0}, {50, 44}, "", 28, palette::kText);
    return e;
}

void RingkingPre::Show(int place, std::shared_ptr<ShengLing> race) {
    const bool top3 = place <= 3;
    bg_->picture = Frame(top3);
    rankTxt->SetText(std::to_string(place));
    rankTxt->SetColor(top3 ? palette::kGold : palette::kTextDim);
    shengling = std::move(race);
    ShowInfo();
}

void RingkingPre::ShowInfo() {
    if (!shengling) return;
    const ShengLing& sl = *shengling;
    nameTxt->SetText(sl.name);
    // Power and head-count are kept as decimal text, so they are parsed before being formatted for
    // display.
    zhanliTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllZhanLi), true));
    numTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllSum), true) + "位");
    qiangzheTxt->SetText(std::to_string(sl.ownQiangZhe.size()));
    qiwuTxt->SetText(std::to_string(sl.ownQiWu.size()));
}

}  // namespace td
