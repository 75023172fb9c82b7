/*
 * Opens cave heavens: checks whether the current world tier has one left, takes the price, moves a
 * random cave from the tier's pool to the owned list and redraws the map. JudgeKaiPiLimit has to
 * run before the price is read, since it sets the shijieLv that Cost uses. The pool and the owned
 * list live in CSVTest, where the upgrading tab and the breakthrough clock read the same records.
 */
#include "resources/DongTianKaiPi.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/DongTianLook.h"
#include "resources/KaiPiSucceedPanel.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {
namespace {

constexpr int kPerTier = 4;

DongTianList& Caves() { return CSVTest::instance->dongtianAllList; }

}  // namespace

DongTianKaiPi::DongTianKaiPi(GameContext& ctx, Node& parent) : ctx_(ctx) {
    root = &ui::Box(parent, "DongTianKaiPi", {0, 40}, {680, 1040});
    Node& map = ui::Box(*root, "MapBg", {0, -150}, {640, 620});
    map.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 220), Color::Rgb(0x3a3460), ""});
    mapPos = &ui::Box(*root, "mapPos", {0, -150}, {640, 620});
    ui::Picture(*mapPos, "World", {0, 0}, {150, 150}, Picture{Shape::Planet, Color::Rgb(0x2f7fd6), Color::Rgb(0xf2c55c), ""});
    ui::Label(*root, "Hint", {0, 210}, {600, 36}, "以本源开辟洞天，每个天道规模可开辟四处", 24, palette::kTextDim);
    Node& price = ui::Box(*root, "Price", {0, 266}, {300, 44});
    ui::Picture(price, "Icon", {-60, 0}, {36, 36}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costTxt = &ui::Label(price, "costTxt", {20, 0}, {120, 44}, "", 32, palette::kGoldPale);
    kaiPIKongJianBtn = &ui::TextButton(*root, "kaiPIKongJianBtn", {0, 350}, {280, 84}, "开辟洞天", 34);
    kaiPIKongJianBtn->AddListener([this] {
        AudioManager::PlayTap();
        KaiPiKongJianBtn();
    });
    redImg = &ui::Picture(kaiPIKongJianBtn->GetNode(), "redImg", {124, -34}, {26, 26},
                          Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                  .GetNode();
    tipBg = &ui::Box(*root, "tipBg", {0, 350}, {560, 84});
    tipBg->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), Color::Rgb(0x6d5a2a), ""});
    ui::Label(*tipBg, "Text", {0, 0}, {540, 80}, "此天道规模的洞天已全部开辟\n提升世界规模可开辟新的洞天", 24, palette::kTextDim);
    tipBg->SetActive(false);
}

// Turns world type 0 to 5 into tier 1 to 6, so the price runs from 15 to 65, and shows either the
// button or the notice in its place.
void DongTianKaiPi::JudgeKaiPiLimit() {
    shijieLv = std::clamp(CloneManager::instance->shijieType, 0, 5) + 1;
    int owned = 0;
    for (const DongTian& cave : Caves().dongTianOwnList) owned += cave.worldLv == std::to_string(shijieLv) ? 1 : 0;
    // A tier with nothing left to open (four opened, or a damaged record) takes no origin.
    const bool exhausted = owned > kPerTier - 1 || Caves().Tier(shijieLv).empty();
    kaiPIKongJianBtn->GetNode().SetActive(!exhausted);
    tipBg->SetActive(exhausted);
}

void DongTianKaiPi::RefreshInfo() {
    costTxt->SetText(std::to_string(Cost()));
    redImg->SetActive(UIManagers::instance->purse.CanAfford(Currency::BenYuan, Cost()));
}

void DongTianKaiPi::KaiPiKongJianBtn() {
    UIManagers& ui = *UIManagers::instance;
    // Judged again on the press, before any payment, because the world type may have changed since
    // the tab was shown and both the price and the limit depend on it.
    JudgeKaiPiLimit();
    if (!kaiPIKongJianBtn->GetNode().ActiveSelf()) return;
    if (!ui.purse.Spend(Currency::BenYuan, Cost())) {
        ui.TipShow("本源不足");
        return;
    }
    const DongTian opened = RandomKaiPiDongTian();
    // This draw may have been the tier's last, so the button is judged once more.
    JudgeKaiPiLimit();
    ShowKaiPi();
    if (kaipiPanel) {
        kaipiPanel->dongtian = opened;
        kaipiPanel->Show();
    }
}

// Needs at least one cave left in the tier, which the press handler has checked; with an empty
// pool last would be -1 and no index valid.
DongTian DongTianKaiPi::RandomKaiPiDongTian() {
    std::vector<DongTian>& pool = Caves().Tier(std::clamp(CloneManager::instance->shijieType, 0, 5) + 1);
    const int last = static_cast<int>(pool.size()) - 1;
    const int at = std::clamp(ctx_.random.Range(0, last), 0, last);
    // Copied before the erase removes the pool's element. Taking it out of the pool keeps the same
    // entry from being drawn twice.
    DongTian cave = pool[static_cast<std::size_t>(at)];
    Caves().dongTianOwnList.push_back(cave);
    pool.erase(pool.begin() + at);
    return cave;
}

// Stretches a random direction by 1 to 2 units of 120 on each axis, which puts places in a ring
// around the world picture: direction (1, 0) with r1 = 1.5 gives (180, 0).
Vec2 DongTianKaiPi::RandomMarkerPlace() {
    const float r1 = ctx_.random.Range(1.0f, 2.0f);
    const float r2 = ctx_.random.Range(1.0f, 2.0f);
    Vec2 d = ctx_.random.InsideUnitCircle();
    const float len = d.Length();
    // A vector this short has no usable direction, so it gives the centre instead of dividing by
    // almost zero.
    d = len < 0.00001f ? Vec2{} : d * (1.0f / len);
    return {r1 * d.x * kMarkerUnit, r2 * d.y * kMarkerUnit};
}

// Two boxes of equal size overlap only when their centres are closer than the width and the height
// at once: 100 across and 60 down covers, 160 across does not.
bool DongTianKaiPi::CoversAMarker(Vec2 at) const {
    for (const Node* m : markers)
        if (std::abs(m->position.x - at.x) < kMarkerSize.x && std::abs(m->position.y - at.y) < kMarkerSize.y) return true;
    return false;
}

void DongTianKaiPi::AddMarker(const DongTian& cave, std::size_t place) {
    // A place is drawn again while it would cover an earlier marker's name, so two names never hide each other
    // while there is room; a crowded map keeps the last draw.
    constexpr int kTries = 16;
    // This draw is the first try, so at most 15 more follow.
    Vec2 at = RandomMarkerPlace();
    for (int i = 1; i < kTries && CoversAMarker(at); ++i) at = RandomMarkerPlace();
    Node& marker = ui::Box(*mapPos, "DongTianNamePre_" + std::to_string(place), at, kMarkerSize);
    // The line runs from the marker toward the centre of the map, stopping a little short of it.
    const Vec2 toCentre = Vec2{} - at;
    const float distance = toCentre.Length();
    const float length = std::max(0.0f, distance - static_cast<float>(ctx_.random.Range(10, 19)));
    const Vec2 dir = distance > 0.00001f ? toCentre * (1.0f / distance) : Vec2{};
    // Centred halfway along its own length: from (240, 0) with a gap of 10 the line is 230 long
    // and its middle lies 115 toward the world.
    Node& line = ui::Box(marker, "line", dir * (length / 2), {2, length});
    line.Add<Image>(Picture{Shape::Rect, Color::Rgb(0xe8c15a, 150), Color::Rgb(0xe8c15a, 150), ""});
    // The long side is the height, so the angle needs a quarter turn: pointing left gives 180 +
    // 270 = 450, which lays the bar flat.
    line.rotation = std::atan2(toCentre.y, toCentre.x) * 180.0f / 3.14159265f + 270.0f;
    ui::Picture(marker, "roleImg", {0, -14}, {52, 52}, CavePicture(cave));
    Node& plate = ui::Box(marker, "Plate", {0, 30}, {150, 32});
    plate.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), palette::kGold, ""});
    ui::Label(plate, "nameTxt", {0, 0}, {150, 32}, cave.name, 22, palette::kGoldPale);
    markers.push_back(&marker);
}

// Draws all places anew, so existing markers move too. The pointers are cleared along with the
// nodes, or CoversAMarker would read destroyed ones.
void DongTianKaiPi::ShowKaiPi() {
    for (Node* m : markers) m->Destroy();
    markers.clear();
    const auto& owned = Caves().dongTianOwnList;
    for (std::size_t i = 0; i < owned.size(); ++i) AddMarker(owned[i], i);
}

}  // namespace td
