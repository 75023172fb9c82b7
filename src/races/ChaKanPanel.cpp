/*
 * Fills the inspection pop-up of one race and sells it levels for origin. OnShown ties the held
 * race to the current roster and opens the overview. Tick then redraws the header, the realm rows
 * and the level button when Changed sees a difference, so UpLvBtn just alters the record and
 * leaves the texts to the next frame. A list tab works differently: its banner and entries are
 * built from the race when the tab is pressed. Tabs, banners, areas and kListTabs share one order,
 * with the overview as tab 0 and the lists shifted by one.
 */
#include "races/ChaKanPanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "races/RaceUi.h"
#include "races/ShengLingTxtChackPanel.h"
#include "races/ShengLingTxtPre.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"
#include "state/RealmCounts.h"
#include "state/ShengLing.h"

namespace td {
namespace {

// One list tab: its race list, the middle of its banner and the kind of its entries.
struct ListTab {
    const char* bannerMiddle;
    shenglingCheckType kind;
};
// Indexed by tab minus 1, so the order must match the tab buttons, allTag and the four content
// nodes. The middle stands between the count and the summed percentage: 3 champions with effects
// adding up to 45 read "共3位强者，本族所有生灵战力+45%".
constexpr ListTab kListTabs[4] = {{"位强者，本族所有生灵战力+", shenglingCheckType::强者},
                                  {"个奇物，本族所有生灵战力+", shenglingCheckType::奇物},
                                  {"种秘法，本族所有生灵战力+", shenglingCheckType::秘法},
                                  {"种血脉，本族所有生灵战力+", shenglingCheckType::血脉}};

// Copies the chosen list into one common record type, so ShowList can treat the four kinds alike.
// The order is kept, so a position in the result is also the position in the race's own list. A
// kind outside the four gives an empty result.
std::vector<CatalogRecord> ItemsOf(const ShengLing& sl, shenglingCheckType kind) {
    std::vector<CatalogRecord> out;
    auto copy = [&out](const auto& list) { out.assign(list.begin(), list.end()); };
    switch (kind) {
    case shenglingCheckType::强者: copy(sl.ownQiangZhe); break;
    case shenglingCheckType::奇物: copy(sl.ownQiWu); break;
    case shenglingCheckType::秘法: copy(sl.ownMiFa); break;
    case shenglingCheckType::血脉: copy(sl.ownXueMai); break;
    }
    return out;
}

constexpr Vec2 kFrameSize{700, 1080};

}  // namespace

ChaKanPanel::ChaKanPanel(GameContext& ctx, Node& parent, Screen* owner) :
    Panel(ctx, parent, "ChaKanPanel"), owner_(owner) {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 40}, kFrameSize);
    // In both pairs index 0 is the active face and index 1 the inactive one; ShowBtnImg and Tick
    // choose by that order.
    btnSp = {races::TabFace(true), races::TabFace(false)};
    btnSp1 = {races::BuyFace(true), races::BuyFace(false)};
    BuildHeader(frame);

    infoBtns = races::TabRow(frame, "infoBtns", {0, -292}, {120, 60}, {"总览", "强者", "奇物", "秘法", "血脉"}, 28,
                             [this](int i) {
                                 switch (i) {
                                 case 0: QuanZhuBtn(); break;
                                 case 1: QiangZheBtn(); break;
                                 case 2: QiWiBtn(); break;
                                 case 3: MiFaBtn(); break;
                                 default: XueMaiBtn(); break;
                                 }
                             });
    for (Button* b : infoBtns) infobtnImgs.push_back(b->GetNode().Get<Image>());

    for (std::size_t j = 0; j < 4; ++j) {
        Node& tag = ui::Box(frame, "allTag_" + std::to_string(j), {0, -232}, {640, 52});
        tag.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a2a0c, 220), palette::kGold, ""});
        allTagTxt[j] = &ui::Label(tag, "allTagTxt_" + std::to_string(j), {0, 0}, {620, 44}, "", 26, palette::kGoldPale);
        tag.SetActive(false);
        allTag[j] = &tag;
    }
    Node* contents[4] = {};
    const char* contentNames[4] = {"qiangzheContent", "qiwuContent", "mifaContent", "xuemaiContent"};
    // Area 0 is the overview and areas 1 to 4 hold the lists, hence the j - 1 for names and
    // contents. The overview has no banner above it, so it starts higher, at 150 - 350 = -200,
    // while a list starts at 178 - 320 = -142.
    for (std::size_t j = 0; j < 5; ++j) {
        const bool overview = j == 0;
        Node& area = ui::Box(frame, "AllScoller_" + std::to_string(j), {0, overview ? 150.0f : 178.0f},
                             {640, overview ? 700.0f : 640.0f});
        AllScoller[j] = &area;
        if (overview) {
            BuildOverview(area);
            continue;
        }
        Node& list = ui::Box(area, contentNames[j - 1], {0, 0}, area.size);
        contents[j - 1] = &ScrollList::Make(list, 10);
        area.SetActive(false);
    }
    qiangzheContent = contents[0];
    qiwuContent = contents[1];
    mifaContent = contents[2];
    xuemaiContent = contents[3];

    closeIn = &ui::CornerClose(frame, "closeIn", {});
    infoPanel = &ShengLingTxtChackPanel::Build(Root());
}

void ChaKanPanel::BuildHeader(Node& frame) {
    // Positions count from the frame's middle and y grows downward, so the top edge is -1080 / 2 =
    // -540 and the header's middle lies at -428.
    const float top = -kFrameSize.y / 2;
    Node& header = ui::Box(frame, "Header", {0, top + 112}, {660, 184});
    header.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x6d5a2a), ""});
    Img = &ui::Picture(header, "Img", {-260, -10}, {120, 120}, Picture{});
    names = &races::LeftLabel(header, "names", {-40, -62}, {300, 50}, "", 38, palette::kText);
    ui::Label(header, "LevelCaption", {-158, -10}, {60, 36}, "等级", 24, palette::kTextDim);
    level = &races::LeftLabel(header, "level", {-60, -10}, {140, 40}, "", 30, palette::kGoldPale);
    ui::Label(header, "SumCaption", {-158, 34}, {60, 36}, "数量", 24, palette::kTextDim);
    allSum = &races::LeftLabel(header, "allSum", {-60, 34}, {140, 40}, "", 28, palette::kJade);
    ui::Label(header, "ZhanLiCaption", {-158, 76}, {60, 36}, "战力", 24, palette::kTextDim);
    allZhanli = &races::LeftLabel(header, "allZhanli", {-60, 76}, {140, 40}, "", 28, palette::kGoldPale);

    // Empty slots show where the two treasures go.
    for (float x : {60.0f, 130.0f})
        ui::Picture(header, x < 100 ? "FuZeSlot" : "QiYunSlot", {x, 30}, {60, 60},
                    Picture{Shape::Ring, Color::Rgb(0x3a3460), Color::Rgb(0x6d5a2a), ""});
    ui::Label(header, "FuZeCaption", {60, 76}, {80, 30}, "赐福", 22, palette::kTextDim);
    fuzeImg = &ui::Picture(header, "fuzeImg", {60, 30}, {56, 56}, Picture{});
    ui::Label(header, "QiYunCaption", {130, 76}, {80, 30}, "气运", 22, palette::kTextDim);
    qiyunImg = &ui::Picture(header, "qiyunImg", {130, 30}, {56, 56}, Picture{});

    upLvBtn = &ui::TextButton(header, "upLvBtn", {248, 0}, {140, 64}, "", 30);
    upLvBtn->GetNode().touchShift = {0, 12};  // a fingertip's area grows down, off the corner close above
    uplvBtnImg = upLvBtn->GetNode().Get<Image>();
    uplvBtnTxt = upLvBtn->GetNode().Find("Text")->Get<Text>();
    uplvBtnTxt->SetText("升级");
    upLvBtn->AddListener([this] { UpLvBtn(); });
    // Gives the reason for a refused press, from the same two limits that disable the button in
    // Tick. Level 5 or above reads as full; an unknown grade, or no race at all, gets the general
    // answer. The race is read at the time of the call, so the answer follows a change of race.
    upLvBtn->refusal = [this] {
        return shengling && shengling->LeveL >= kMaxLevel ? std::string("已满级") : std::string("此种族无法升级");
    };
    redImg = &races::RedDot(upLvBtn->GetNode(), "redImg");
    ui::Picture(header, "CostIcon", {212, 56}, {26, 26}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costUplvTxt = &races::LeftLabel(header, "costUplvTxt", {270, 56}, {90, 34}, "", 26, palette::kGoldPale);
    Node& fx = ui::Box(header, "upLvFx", {-260, -10}, {220, 220});
    upLvFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 0.8f);
    fx.SetActive(false);
}

void ChaKanPanel::BuildOverview(Node& area) {
    ui::Label(area, "RealmCaption", {-200, -326}, {200, 36}, "境界", 24, palette::kTextDim);
    ui::Label(area, "NumCaption", {20, -326}, {200, 36}, "生灵数量", 24, palette::kTextDim);
    ui::Label(area, "ChanceCaption", {220, -326}, {200, 36}, "突破几率", 24, palette::kTextDim);
    for (std::size_t k = 0; k < 8; ++k) {
        // Eight rows, 80 apart: the first sits at -262 and the last at -262 + 560 = 298.
        const float y = -262 + 80 * static_cast<float>(k);
        Node& row = ui::Box(area, "Realm_" + std::to_string(k), {0, y}, {620, 70});
        row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x3a3460), ""});
        // JingJieColor counts realms from 1 while kRealmNames counts from 0, so row 0 asks for
        // colour 1.
        ui::Label(row, "RealmName", {-200, 0}, {200, 44},
                  CloneManager::JingJieColor(static_cast<int>(k) + 1, races::kRealmNames[k]), 30, palette::kText);
        jingjieNums[k] = &ui::Label(row, "jingjieNums_" + std::to_string(k), {20, 0}, {220, 44}, "", 30, palette::kText);
        tupoRandoms[k] = &ui::Label(row, "tupoRandoms_" + std::to_string(k), {220, 0}, {180, 44}, "", 28,
                                    palette::kJade);
    }
}

void ChaKanPanel::OnShown() {
    if (owner_ && !owner_->IsShown()) owner_->Show();
    // The race must be the roster's own record (a race creation reloads the roster with new records), so a
    // level bought here is the one saved.
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    // A record still in the roster is kept. Otherwise the first record of the same name takes its
    // place, and if there is none the race becomes null, so the next step falls back to the front
    // of the roster. With an empty roster it stays null, which Tick, UpLvBtn and ShowList check
    // for.
    if (shengling && std::find(roster.begin(), roster.end(), shengling) == roster.end()) {
        auto same = std::find_if(roster.begin(), roster.end(), [this](const auto& r) { return r && r->name == shengling->name; });
        shengling = same != roster.end() ? *same : nullptr;
    }
    if (!shengling && !roster.empty()) shengling = roster.front();
    infoPanel->TouchScreen();
    QuanZhuBtn();
}

// Compares the race with the last snapshot and, on a difference, stores the new one before
// answering true. The answer is therefore given once per change, and a second caller in the same
// frame would swallow it. A new value shown by the part of Tick behind this check must also join
// Seen, or its text goes stale. Origin is included because the red dot depends on what the player
// can afford.
bool ChaKanPanel::Changed(const ShengLing& sl) {
    const std::int64_t origin = UIManagers::instance->benYuan;
    if (seen_.race == &sl && seen_.level == sl.LeveL && seen_.picture == sl.picNumber && seen_.benYuan == origin &&
        seen_.name == sl.name && seen_.grade == sl.lvName && seen_.sum == sl.AllSum && seen_.power == sl.AllZhanLi &&
        seen_.counts == sl.jingJieNums)
        return false;
    seen_ = {&sl, sl.LeveL, sl.picNumber, origin, sl.name, sl.lvName, sl.AllSum, sl.AllZhanLi, sl.jingJieNums};
    return true;
}

void ChaKanPanel::Tick(float) {
    if (!shengling) return;
    ShengLing& sl = *shengling;
    // The treasures are not part of the snapshot, so they are handled before the check for
    // changes, on every frame with a race.
    ShowTreasure(sl.fuzeZhiBao, *fuzeImg);
    ShowTreasure(sl.qiyunZhiBao, *qiyunImg);
    if (!Changed(sl)) return;
    JudgeCost();
    ShowJingJieNumAndTuPo();
    const Picture& picture = UIManagers::instance->RaceImage(sl.picNumber);
    if (!(Img->picture == picture)) Img->picture = picture;
    names->SetText(races::ColouredName(sl));
    level->SetText(std::to_string(sl.LeveL));
    allSum->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllSum), true));
    allZhanli->SetText(UIManagers::FormatWan(ParseDecimal(sl.AllZhanLi), true));
    // A race of an unknown grade has no price, so it cannot be levelled.
    const bool canLevel = sl.LeveL < kMaxLevel && GradeOf(sl.lvName) != 0;
    upLvBtn->interactable = canLevel;
    const Picture& face = btnSp1[canLevel ? 0 : 1];
    if (!(uplvBtnImg->picture == face)) uplvBtnImg->picture = face;
    uplvBtnTxt->SetText(sl.LeveL < kMaxLevel ? "升级" : "已满级");
}

// Takes the race's own pointer by reference, so the reset below removes the treasure from the race
// itself and not just from the screen.
void ChaKanPanel::ShowTreasure(std::shared_ptr<ZhiBao>& treasure, Image& icon) {
    if (treasure && treasure->lv == 0) treasure.reset();  // a treasure worn down to nothing is gone
    icon.GetNode().SetActive(treasure != nullptr);
    if (!treasure) return;
    const auto& pictures = UIManagers::instance->zhibaoImgList;
    const int i = treasure->imgIndex;
    // An index outside the picture list, negative ones included, falls back to a plain gem.
    Picture picture = i >= 0 && static_cast<std::size_t>(i) < pictures.size()
                          ? pictures[static_cast<std::size_t>(i)]
                          : Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""};
    if (!(icon.picture == picture)) icon.picture = picture;
}

// Sets the price to ten origin per grade, so a race of grade 3 pays 30 for a level whatever its
// current level. An unknown grade (0) leaves the old price and its text in place; UpLvBtn must
// therefore refuse that grade before it spends.
void ChaKanPanel::JudgeCost() {
    const ShengLing& sl = *shengling;
    const int g = GradeOf(sl.lvName);
    if (g != 0) {
        cost = 10 * g;
        costUplvTxt->SetText(std::to_string(cost));
    }
    // The red dot means a level can be bought right now: known grade, enough origin and a level of
    // 4 or less.
    const bool show =
        g != 0 && UIManagers::instance->purse.CanAfford(Currency::BenYuan, cost) && sl.LeveL <= kMaxLevel - 1;
    if (redImg->ActiveSelf() != show) redImg->SetActive(show);
}

void ChaKanPanel::ShowJingJieNumAndTuPo() {
    const ShengLing& sl = *shengling;
    // The base chance grows by 0.3 per level, from 1.5 at level 1 to 1.5 + 0.3 * 4 = 2.7 at level
    // 5. The first five realms use it whole; the last three take a half, a quarter and a sixth,
    // which at level 5 gives 1.35, 0.675 and 0.45 before ShortDecimal formats them.
    const double x = 1.5 + 0.3 * (sl.LeveL - 1);
    for (std::size_t k = 0; k < 8; ++k) {
        jingjieNums[k]->SetText(UIManagers::FormatWan(RealmCount(sl, k), true) + "位");
        const double chance = k <= 4 ? x : k == 5 ? x / 2 : k == 6 ? x / 4 : x / 6;
        tupoRandoms[k]->SetText(races::ShortDecimal(chance) + "%");
    }
}

void ChaKanPanel::UpLvBtn() {
    if (!shengling) return;
    ShengLing& sl = *shengling;
    // The limits are checked here as well as on the button, since this method is public and can be
    // called without a press.
    if (sl.LeveL >= kMaxLevel || GradeOf(sl.lvName) == 0) return;
    // Works the price out afresh, so the purchase does not rest on a cost left from another race
    // or an earlier frame.
    JudgeCost();
    UIManagers& ui = *UIManagers::instance;
    // The level rises only after Spend succeeds; a failed payment shows the tip and leaves the
    // race as it was.
    if (!ui.purse.Spend(Currency::BenYuan, cost)) {
        ui.TipShow("本源不足");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->GetNode().SetActive(true);
    upLvFx->Play();
    sl.LeveL += 1;
}

void ChaKanPanel::ShowBtnImg(int index) {
    for (std::size_t i = 0; i < infobtnImgs.size(); ++i)
        infobtnImgs[i]->picture = btnSp[static_cast<int>(i) == index ? 0 : 1];
}

// Closes the five areas before opening one, so two can't be open together. An index outside 0 to 4
// leaves them closed; OpenOneTag does the same for the banners.
void ChaKanPanel::OpenOneScoller(int j) {
    CloseAllScoller();
    if (j >= 0 && j < 5) AllScoller[static_cast<std::size_t>(j)]->SetActive(true);
}

void ChaKanPanel::OpenOneTag(int j) {
    CloseAllTag();
    if (j >= 0 && j < 4) allTag[static_cast<std::size_t>(j)]->SetActive(true);
}

void ChaKanPanel::CloseAllTag() {
    for (Node* t : allTag) t->SetActive(false);
}

void ChaKanPanel::CloseAllScoller() {
    for (Node* a : AllScoller) a->SetActive(false);
}

// Clears the four lists together, not just the one about to be filled, so entries built for an
// earlier tab or race don't linger in a hidden area.
void ChaKanPanel::XuanZheList() {
    for (Node* list : {qiangzheContent, qiwuContent, mifaContent, xuemaiContent})
        for (const auto& child : list->Children()) child->Destroy();
}

void ChaKanPanel::QuanZhuBtn() {
    tab_ = 0;
    ShowBtnImg(0);
    CloseAllTag();
    OpenOneScoller(0);
}

void ChaKanPanel::QiangZheBtn() { ShowList(1); }
void ChaKanPanel::QiWiBtn() { ShowList(2); }
void ChaKanPanel::MiFaBtn() { ShowList(3); }
void ChaKanPanel::XueMaiBtn() { ShowList(4); }

// Switches the tab first and fills it afterwards. Without a race it stops once the lists are
// cleared, leaving an empty area and the banner's former text.
void ChaKanPanel::ShowList(int tab) {
    tab_ = tab;
    const auto t = static_cast<std::size_t>(tab - 1);
    ShowBtnImg(tab);
    OpenOneTag(tab - 1);
    OpenOneScoller(tab);
    XuanZheList();
    if (!shengling) return;
    const std::vector<CatalogRecord> items = ItemsOf(*shengling, kListTabs[t].kind);
    std::int64_t effect = 0;
    // WrapAdd makes an overflowing total wrap around, where a plain signed addition would be
    // undefined behaviour.
    for (const CatalogRecord& r : items) effect = WrapAdd(effect, r.effect);
    allTagTxt[t]->SetText("共" + std::to_string(items.size()) + kListTabs[t].bannerMiddle + std::to_string(effect) + "%");
    Node* lists[4] = {qiangzheContent, qiwuContent, mifaContent, xuemaiContent};
    Node& list = *lists[t];
    int placed = 0;
    // One pass per grade, from 6 down to 1, sorts the rows while equal grades keep the race's
    // order. Grades 2, 5, 2 give the rows 1, 0, 2. Each entry gets its position i in the race's
    // list, not its row number, which serves just for the node name. A record with a grade outside
    // 1 to 6 counts in the banner but gets no row.
    for (int lv = 6; lv >= 1; --lv)
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].lv == lv)
                ShengLingTxtPre::Build(list, "shenglingTxtPre_" + std::to_string(placed++), items[i],
                                       kListTabs[t].kind, shengling, static_cast<int>(i), infoPanel);
    races::ScrollToTopNow(list);
}

}  // namespace td
