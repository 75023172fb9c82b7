/*
 * Shows the outcome of a contested seed and applies it to the race. JudgeMingZhongLv turns the
 * race's percentage into two head counts, writes the two lines, and moves members from the seed's
 * realm and from the next one a step up each. The constructor only lays out empty widgets, so
 * JudgeMingZhongLv has to be called afterwards. Two flags keep the promotion and the closing from
 * happening twice.
 */
#include "resources/TouFangPanel.h"

#include <array>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "resources/ResourceTables.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/RealmCounts.h"
#include "state/ShengLing.h"

namespace td {
namespace {

// The two steps of a seed grade: the share factor of the first and of the second step.
constexpr std::array<std::array<double, 2>, 6> kFactors{{{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0.5}, {0.5, 0.25}}};

// Realms count from 0 and their colours from 1. The highest grade, 5, leads to realm index 7 in
// the second line, so the name table must reach that far.
std::string Realm(int r) { return CloneManager::JingJieColor(r + 1, tables::kJingJie[static_cast<std::size_t>(r)]); }

std::string Step(std::int64_t num, int from) {
    return std::to_string(num) + "位从 " + Realm(from) + " 突破至 " + Realm(from + 1);
}


}  // namespace

TouFangPanel::TouFangPanel(GameContext& ctx, Node& parent, const std::string& name, std::shared_ptr<ShengLing> race,
                           int seedGrade) :
    shengling(std::move(race)), mingzhongType(std::clamp(seedGrade, 0, 5)), ctx_(ctx) {
    Node& card = ui::Box(parent, name, {0, 0}, {600, 480});
    card.raycastTarget = true;
    card.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a), palette::kGold, ""});
    node_ = &card;
    ui::Label(card, "Caption", {0, -196}, {400, 44}, "命种争夺", 34, palette::kGoldPale);
    ui::Picture(card, "RoleBg", {0, -100}, {140, 140}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(card, "roleImg", {0, -100}, {116, 116}, Picture{});
    titleTxt = &ui::Label(card, "titleTxt", {0, 10}, {560, 44}, "", 30, palette::kText);
    Txt1 = &ui::Label(card, "Txt1", {0, 66}, {560, 40}, "", 25, palette::kText);
    Txt2 = &ui::Label(card, "Txt2", {0, 112}, {560, 40}, "", 25, palette::kText);
    quitBtn = &ui::TextButton(card, "quitBtn", {0, 184}, {220, 70}, "确定", 30);
    quitBtn->closesOnBack = true;
    quitBtn->AddListener([this] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        QuitBtn();
    });
}

// Returns a percentage. A treasure with lv 3 and level 2 gives 3 + 20 - 10 = 13, and a race at
// LeveL 4 adds 1.5 + 0.9, so the share is 15.4. Without a treasure, LeveL 1 gives 1.5.
double TouFangPanel::Share(ShengLing& race) {
    double b = 0;
    if (race.qiyunZhiBao) {
        if (race.qiyunZhiBao->lv != 0) {
            b = race.qiyunZhiBao->lv + 10.0 * race.qiyunZhiBao->level - 10;
        } else {
            // A treasure with lv 0 counts as none and is removed from the race, so this
            // calculation can change the race it is given.
            race.qiyunZhiBao.reset();
        }
    }
    return b + (1.5 + 0.3 * (race.LeveL - 1));
}

void TouFangPanel::JudgeMingZhongLv() {
    if (applied_ || !shengling) return;
    applied_ = true;
    ShengLing& race = *shengling;
    const double p = Share(race);
    if (UIManagers::instance) roleImg->picture = UIManagers::instance->RaceImage(race.picNumber);
    const int g = mingzhongType;
    const auto gi = static_cast<std::size_t>(g);
    // Grade 5 reaches place 7 through gi + 2, so eight places are needed; the added ones hold "0".
    if (race.jingJieNums.size() < 8) race.jingJieNums.resize(8, "0");
    const std::int64_t c0 = ParseDecimal(race.jingJieNums[gi]);
    // Both counts are read before anyone moves, so members arriving by the first step do not
    // enlarge the second. For grade 4 with counts 1000 and 400 and a share of 10, the factors 1
    // and 0.5 give 100 and 20.
    const std::int64_t c1 = ParseDecimal(race.jingJieNums[gi + 1]);
    num1 = TruncateShare(static_cast<double>(c0) * p / 100 * kFactors[gi][0]);
    num2 = TruncateShare(static_cast<double>(c1) * p / 100 * kFactors[gi][1]);
    mingzhongName = CloneManager::JudgeLvDecideColor(g + 1, tables::kMingZhong[gi]);
    Txt1->SetText(Step(num1, g));
    Txt2->SetText(Step(num2, g + 1));
    TakeFromRealm(race, gi, num1);
    AddToRealm(race, gi + 1, num1);
    TakeFromRealm(race, gi + 1, num2);
    AddToRealm(race, gi + 2, num2);
    titleTxt->SetText(CloneManager::JudgeLvDecideColor(GradeOf(race), race.name) + "争夺到" + mingzhongName);
}

void TouFangPanel::QuitBtn() {
    // A further tap stops here, so the node is not destroyed a second time.
    if (dismissed_) return;
    dismissed_ = true;
    node_->SetActive(false);
    node_->Destroy();
}

}  // namespace td
