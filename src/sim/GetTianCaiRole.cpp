/*
 * Draws one race's card from label and picture nodes made once in the constructor and afterwards
 * only rewrites their contents. ShowStrongest walks the roster held by JsonManager, compares the
 * races' power and passes the best to ShowRace, which turns its text fields into short figures.
 * The card keeps no link to the race, so later growth shows only after another call.
 */
#include "sim/GetTianCaiRole.h"

#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"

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
    roleImg = &ui::Picture(n, "roleImg", {-210, -10}, {110, 110},
                           Picture{Shape::Disc, Color::Rgb(0x00C8FF), palette::kNightDeep, ""});
    nameTxt = &Line(n, "nameTxt", {-20, -64}, 220, "", 32, palette::kText);
    zhanLiTxt = &Line(n, "zhanLiTxt", {-20, -22}, 220, "", 24, palette::kText);
    sumTxt = &Line(n, "sumTxt", {-20, 14}, 220, "", 24, palette::kText);
    qiangZheTxt = &Line(n, "qiangZheTxt", {-20, 50}, 220, "", 24, palette::kText);
    // This line and the next hold fixed text, which ShowRace leaves as it is.
    qiwuTxt = &Line(n, "qiwuTxt", {170, -22}, 230, "降下<color=#00FF00>宝物</color>x1", 24, palette::kGoldPale);
    qiangZheInfoTxt = &Line(n, "qiangZheInfoTxt", {170, 14}, 230, "诞生强者" + std::to_string(4) + "位强者", 24,
                            palette::kGoldPale);
    n.SetActive(false);
}

void GetTianCaiRole::ShowStrongest() {
    const ShengLing* best = nullptr;
    std::int64_t bestPower = 0;
    if (JsonManager::instance)
        for (const auto& race : JsonManager::instance->allShengLing.ShengLingList) {
            const std::int64_t power = ParseDecimal(race->AllZhanLi);
            // The first race is taken whatever its power, so a roster of zero powers still yields
            // a card. After that only a strictly greater power replaces it: with 5, 9, 9 the
            // second race stays.
            if (!best || power > bestPower) {
                best = race.get();
                bestPower = power;
            }
        }
    card->SetActive(best != nullptr);
    if (best) ShowRace(*best);
}

// Does not touch visibility: called directly on a card still hidden, it fills it unseen.
void GetTianCaiRole::ShowRace(const ShengLing& race) {
    nameTxt->SetText(CloneManager::JudgeLvDecideColor(GradeOf(race), race.name));
    if (UIManagers::instance) roleImg->picture = UIManagers::instance->RaceImage(race.picNumber);
    zhanLiTxt->SetText("战力 " + UIManagers::ExchangeReturnWan(ParseDecimal(race.AllZhanLi), 0, 0, 0));
    sumTxt->SetText("生灵 " + UIManagers::ExchangeReturnWan(ParseDecimal(race.AllSum), 0, 0, 0));
    qiangZheTxt->SetText("强者 " + std::to_string(race.ownQiangZhe.size()));
}

}  // namespace td
