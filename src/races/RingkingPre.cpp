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

RingkingPre& RingkingPre::Build(Node& list, const std::string& name, int place, std::shared_ptr<ShengLing> race) {
    const float width = list.size.x > 0 ? list.size.x - 16 : 620;
    Node& n = ui::Box(list, name, {0, 0}, {width, 72});
    const bool top3 = place <= 3;
    n.Add<Image>(Picture{Shape::RoundRect, top3 ? Color::Rgb(0x2a2010, 220) : Color::Rgb(0x0a1230, 220),
                         top3 ? palette::kGold : Color::Rgb(0x3a3460), ""});
    auto& e = n.Add<RingkingPre>();
    e.shengling = std::move(race);
    e.rankTxt = &ui::Label(n, "rankTxt", {-270, 0}, {60, 44}, std::to_string(place), 30,
                           top3 ? palette::kGold : palette::kTextDim);
    e.nameTxt = &ui::Label(n, "nameTxt", {-160, 0}, {150, 44}, "", 28, palette::kText);
    e.zhanliTxt = &ui::Label(n, "zhanliTxt", {-10, 0}, {150, 44}, "", 28, palette::kGoldPale);
    e.numTxt = &ui::Label(n, "numTxt", {140, 0}, {150, 44}, "", 28, palette::kJade);
    e.qiangzheTxt = &ui::Label(n, "qiangzheTxt", {232, 0}, {50, 44}, "", 28, palette::kText);
    e.qiwuTxt = &ui::Label(n, "qiwuTxt", {282, 0}, {50, 44}, "", 28, palette::kText);
    e.ShowInfo();
    return e;
}

void RingkingPre::ShowInfo() {
    if (!shengling) return;
    const ShengLing& sl = *shengling;
    nameTxt->SetText(sl.name);
    zhanliTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllZhanLi), true));
    numTxt->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllSum), true) + "位");
    qiangzheTxt->SetText(std::to_string(sl.ownQiangZhe.size()));
    qiwuTxt->SetText(std::to_string(sl.ownQiWu.size()));
}

}  // namespace td
