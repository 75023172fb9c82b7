#include "sim/GetTianCaiRole.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

Text& Line(Node& card, const std::string& name, Vec2 at, float width, const std::string& text, int size, Color color) {
    Text& t = ui::Label(card, name, at, {width, 34}, text, size, color);
    t.SetAlign(TextAlign::Left);
    return t;
}

}  // namespace

GetTianCaiRole::GetTianCaiRole(Node& parent, Vec2 position) {
    Node& n = ui::Box(parent, "GetTianCaiRole", position, kSize);
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x101a44), Color::Rgb(0x6d5a2a), ""});
    card = &n;
    ui::Picture(n, "roleImg", {-210, -10}, {110, 110}, Picture{Shape::Disc, Color::Rgb(0x00C8FF), palette::kNightDeep, "灵"});
    nameTxt = &Line(n, "nameTxt", {-20, -64}, 220, "灵族", 32, Color::Rgb(0x00C8FF));
    zhanLiTxt = &Line(n, "zhanLiTxt", {-20, -22}, 220, "战力 56564", 24, palette::kText);
    sumTxt = &Line(n, "sumTxt", {-20, 14}, 220, "生灵 5445", 24, palette::kText);
    qiangZheTxt = &Line(n, "qiangZheTxt", {-20, 50}, 220, "强者 45", 24, palette::kText);
    qiwuTxt = &Line(n, "qiwuTxt", {170, -22}, 230, "降下<color=#00FF00>宝物</color>x1", 24, palette::kGoldPale);
    qiangZheInfoTxt = &Line(n, "qiangZheInfoTxt", {170, 14}, 230, "诞生强者" + std::to_string(4) + "位强者", 24,
                            palette::kGoldPale);
}

}  // namespace td
