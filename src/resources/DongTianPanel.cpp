#include "resources/DongTianPanel.h"

#include <cmath>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/ResourceUi.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {
namespace {

constexpr int kMaxLv = 5;
constexpr int kPerTier = 4;
constexpr float kMarkerUnit = 120;  // layout units per unit of marker distance on the small map

DongTianList& Caves() { return CSVTest::instance->dongtianAllList; }

void Tap() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
}

Picture CavePicture(const DongTian& cave) {
    const bool income = cave.type == "灵气加成";
    return Picture{Shape::Spiral, income ? palette::kAzure : palette::kJade, palette::kGoldPale, ""};
}

}  // namespace

long long DongTianIncome(const DongTian& cave) { return static_cast<long long>(cave.effect) + 2000LL * cave.lv - 2000; }

std::string DongTianEffect(const DongTian& cave) {
    if (cave.type == "灵气加成") return "每60秒灵气+" + std::to_string(DongTianIncome(cave));
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(cave.worldLv);
    if (!row) return {};
    return row->name1 + "、" + row->name2 + "、" + row->name3 + "、" + row->name4 + "各境界突破时间-" +
           std::to_string(cave.effect * cave.lv) + "%";
}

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
        Tap();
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
    ui::SetTextIf(*costTxt, std::to_string(Cost()));
    redImg->SetActive(UIManagers::instance->benYuan >= Cost());
}

void DongTianKaiPi::KaiPiKongJianBtn() {
    UIManagers& ui = *UIManagers::instance;
    JudgeKaiPiLimit();
    if (!kaiPIKongJianBtn->GetNode().ActiveSelf()) return;
    if (ui.benYuan < Cost()) {
        ui.TipShow("本源不足");
        return;
    }
    ui.benYuan -= Cost();
    const DongTian opened = RandomKaiPiDongTian();
    JudgeKaiPiLimit();
    ShowKaiPi();
    if (kaipiPanel) {
        kaipiPanel->dongtian = opened;
        kaipiPanel->Show();
    }
}

DongTian DongTianKaiPi::RandomKaiPiDongTian() {
    std::vector<DongTian>& pool = Caves().Tier(std::clamp(CloneManager::instance->shijieType, 0, 5) + 1);
    const int last = static_cast<int>(pool.size()) - 1;
    const int at = std::clamp(ctx_.random.Range(0, last), 0, last);
    DongTian cave = pool[static_cast<std::size_t>(at)];
    Caves().dongTianOwnList.push_back(cave);
    pool.erase(pool.begin() + at);
    return cave;
}

void DongTianKaiPi::AddMarker(const DongTian& cave, std::size_t place) {
    const float r1 = ctx_.random.Range(1.0f, 2.0f);
    const float r2 = ctx_.random.Range(1.0f, 2.0f);
    Vec2 d = ctx_.random.InsideUnitCircle();
    const float len = d.Length();
    d = len < 0.00001f ? Vec2{} : d * (1.0f / len);
    const Vec2 at{r1 * d.x * kMarkerUnit, r2 * d.y * kMarkerUnit};
    Node& marker = ui::Box(*mapPos, "DongTianNamePre_" + std::to_string(place), at, {150, 90});
    // The line runs from the marker toward the centre of the map, stopping a little short of it.
    const Vec2 toCentre = Vec2{} - at;
    const float distance = toCentre.Length();
    const float length = std::max(0.0f, distance - static_cast<float>(ctx_.random.Range(10, 19)));
    const Vec2 dir = distance > 0.00001f ? toCentre * (1.0f / distance) : Vec2{};
    Node& line = ui::Box(marker, "line", dir * (length / 2), {2, length});
    line.Add<Image>(Picture{Shape::Rect, Color::Rgb(0xe8c15a, 150), Color::Rgb(0xe8c15a, 150), ""});
    line.rotation = std::atan2(toCentre.y, toCentre.x) * 180.0f / 3.14159265f + 270.0f;
    ui::Picture(marker, "roleImg", {0, -14}, {52, 52}, CavePicture(cave));
    Node& plate = ui::Box(marker, "Plate", {0, 30}, {150, 32});
    plate.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), palette::kGold, ""});
    ui::Label(plate, "nameTxt", {0, 0}, {150, 32}, cave.name, 22, palette::kGoldPale);
    markers.push_back(&marker);
}

void DongTianKaiPi::ShowKaiPi() {
    for (Node* m : markers) m->Destroy();
    markers.clear();
    const auto& owned = Caves().dongTianOwnList;
    for (std::size_t i = 0; i < owned.size(); ++i) AddMarker(owned[i], i);
}

DongTianPanelPre::DongTianPanelPre(GameContext&, Node& parent, const std::string& name, std::size_t index,
                                   const std::array<Picture, 2>& btnSp) :
    ownedIndex(index), btnSp_(btnSp) {
    Node& card = ui::Box(parent, name, {0, 0}, {620, 170});
    card.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    ui::Picture(card, "RoleBg", {-240, -6}, {110, 110}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    if (DongTian* cave = dongtian()) ui::Picture(card, "roleImg", {-240, -6}, {80, 80}, CavePicture(*cave));
    Node& lvBox = ui::Box(card, "LvBg", {-240, 58}, {100, 32});
    lvBox.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), palette::kGold, ""});
    lvTxt = &ui::Label(lvBox, "lvTxt", {-8, 0}, {40, 32}, "", 22, palette::kGoldPale);
    lvTxt->SetAlign(TextAlign::Right);
    ui::Label(lvBox, "LvUnit", {24, 0}, {30, 32}, "级", 20, palette::kTextDim);
    nameTxt = &ui::Label(card, "nameTxt", {-40, -52}, {260, 40}, "", 30, palette::kText);
    nameTxt->SetAlign(TextAlign::Left);
    effectTxt = &ui::Label(card, "effectTxt", {-40, 14}, {260, 90}, "", 22, palette::kJade);
    effectTxt->SetAlign(TextAlign::Left);
    upLvBtn = &ui::TextButton(card, "upLvBtn", {210, -16}, {150, 60}, "升级", 28);
    uplvbtnImg = upLvBtn->GetNode().Get<Image>();
    btnTxt = upLvBtn->GetNode().Find("Text")->Get<Text>();
    ui::Picture(card, "CostIcon", {186, 38}, {24, 24}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costTxt = &ui::Label(card, "costTxt", {224, 38}, {60, 28}, "", 22, palette::kGoldPale);
    redImg = &ui::Picture(upLvBtn->GetNode(), "redImg", {66, -26}, {22, 22},
                          Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                  .GetNode();
    upLvBtn->AddListener([this] { UpLvBtn(); });
    Node& fx = ui::Box(card, "upLvFx", {-240, -6}, {180, 180});
    upLvFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 0.8f);
}

DongTian* DongTianPanelPre::dongtian() const {
    auto& owned = Caves().dongTianOwnList;
    return ownedIndex < owned.size() ? &owned[ownedIndex] : nullptr;
}

void DongTianPanelPre::ShowInfo() {
    DongTian* cave = dongtian();
    if (!cave) return;
    ui::SetTextIf(*lvTxt, std::to_string(cave->lv));
    ui::SetTextIf(*nameTxt, cave->name);
    ui::SetTextIf(*costTxt, std::to_string(cave->cost));
    const std::string effect = DongTianEffect(*cave);
    if (!effect.empty()) ui::SetTextIf(*effectTxt, effect);
    redImg->SetActive(UIManagers::instance->benYuan >= cave->cost);
    if (cave->lv >= kMaxLv) {
        upLvBtn->interactable = false;
        uplvbtnImg->picture = btnSp_[1];
        ui::SetTextIf(*btnTxt, "已满级");
        redImg->SetActive(false);
    }
}

void DongTianPanelPre::UpLvBtn() {
    DongTian* cave = dongtian();
    UIManagers& ui = *UIManagers::instance;
    if (!cave || cave->lv >= kMaxLv) return;
    if (ui.benYuan < cave->cost) {
        ui.TipShow("本源不足");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->Play();
    cave->lv += 1;
    ui.benYuan -= cave->cost;
}

DongTianUpLv::DongTianUpLv(GameContext& ctx, Node& parent) : ctx_(ctx) {
    btnSp = {Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    root = &ui::Box(parent, "DongTianUpLv", {0, 40}, {680, 1040});
    Node& listBg = ui::Box(*root, "ListBg", {0, 0}, {650, 900});
    listBg.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    Node& list = ui::Box(*root, "contentPos", {0, 0}, {640, 890});
    contentPos = &ScrollList::Make(list, 10);
    emptyTxt = &ui::Label(*root, "emptyTxt", {0, 0}, {560, 80}, "尚未开辟洞天", 28, palette::kTextDim).GetNode();
    root->SetActive(false);
}

DongTianUpLv::~DongTianUpLv() = default;

void DongTianUpLv::LoadDongTian() {
    for (const auto& child : contentPos->Children()) child->Destroy();
    cards.clear();
    for (std::size_t i = 0; i < Caves().dongTianOwnList.size(); ++i)
        cards.push_back(std::make_unique<DongTianPanelPre>(ctx_, *contentPos, "DongTianPanelPre_" + std::to_string(i),
                                                           i, btnSp));
    emptyTxt->SetActive(cards.empty());
}

void DongTianUpLv::Tick() {
    for (auto& card : cards) card->ShowInfo();
}

DongTianPanel::DongTianPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "DongTianPanel") {
    btnSp = {Picture{Shape::RoundRect, Color::Rgb(0x8a6a1e), palette::kGoldPale, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x1a2250), Color::Rgb(0x6d5a2a), ""}};
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 10}, {700, 1200});
    ui::PopupTitle(frame, "洞天福地");
    kaiPiBtn = &ui::TextButton(frame, "kaiPiBtn", {-130, -470}, {240, 64}, "开辟洞天", 30);
    upLevelBtn = &ui::TextButton(frame, "upLevelBtn", {130, -470}, {240, 64}, "洞天升级", 30);
    kaiPiBtn->AddListener([this] {
        Tap();
        KaiPiBtn();
    });
    upLevelBtn->AddListener([this] {
        Tap();
        UpLevelBtn();
    });
    kaiPi_ = std::make_unique<DongTianKaiPi>(ctx, frame);
    upLv_ = std::make_unique<DongTianUpLv>(ctx, frame);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
}

DongTianPanel::~DongTianPanel() = default;

void DongTianPanel::OnShown() { ShowTab(opening_); }

void DongTianPanel::ShowTab(bool opening) {
    opening_ = opening;
    kaiPi_->root->SetActive(opening);
    upLv_->root->SetActive(!opening);
    kaiPiBtn->GetNode().Get<Image>()->picture = btnSp[opening ? 0 : 1];
    upLevelBtn->GetNode().Get<Image>()->picture = btnSp[opening ? 1 : 0];
    if (opening) {
        kaiPi_->JudgeKaiPiLimit();
        // The markers are placed once; each opening places them again.
        if (!markersPlaced_) kaiPi_->ShowKaiPi();
        markersPlaced_ = true;
    } else {
        upLv_->LoadDongTian();
    }
}

void DongTianPanel::KaiPiBtn() { ShowTab(true); }
void DongTianPanel::UpLevelBtn() { ShowTab(false); }

void DongTianPanel::Tick(float) {
    if (opening_) {
        kaiPi_->RefreshInfo();
    } else {
        upLv_->Tick();
    }
}

KaiPiSucceedPanel::KaiPiSucceedPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "KaiPiSucceedPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {580, 640});
    ui::PopupTitle(frame, "开辟成功");
    ui::Picture(frame, "RoleBg", {0, -110}, {180, 180}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(frame, "roleImg", {0, -110}, {140, 140}, Picture{});
    nameTxt = &ui::Label(frame, "nameTxt", {0, 20}, {500, 50}, "", 38, palette::kGoldPale);
    effectTxt = &ui::Label(frame, "effectTxt", {0, 110}, {500, 100}, "", 26, palette::kJade);
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { QuitBtn(); }, {220, 70}, 26);
}

void KaiPiSucceedPanel::Tick(float) {
    roleImg->picture = CavePicture(dongtian);
    ui::SetTextIf(*nameTxt, dongtian.name);
    const std::string effect = DongTianEffect(dongtian);
    if (!effect.empty()) ui::SetTextIf(*effectTxt, effect);
}

}  // namespace td
