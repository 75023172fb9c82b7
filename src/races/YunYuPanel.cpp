/*
 * Deals three face-down cards, lets the player pick one and applies its result to the races.
 * OnShown resets the cards and starts UpPics, which slides them in one after another and has
 * InfoOut give each a different kind. A card's name label doubles as its state: an empty label
 * means not dealt, and EveThings chooses the action by that text. Each action that succeeds opens
 * a result pop-up through ShowResult, which locks further picks. The pop-up's close button then
 * refreshes, saves, hides and resets the screen for the next deal.
 */
#include "races/YunYuPanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/WrapMath.h"
#include "races/RaceUi.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Gifts.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/RealmCounts.h"
#include "state/SlInfoData.h"

namespace td {
namespace {

// Cards 196 wide set 214 apart leave gaps of 18 and span 624 of the row's 660.
constexpr float kCardGap = 214;
constexpr Vec2 kCardSize{196, 290};
constexpr float kDeckY = 300;  // where the cards lie before they slide onto the row

const char* const kGrades[] = {"1", "2", "3", "4", "5", "6"};

// A reference to the live list, so an index drawn from it is valid only while the list keeps its
// order.
std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }

int PickIndex(Random& random, std::size_t count) {
    // Callers must test for -1 before using the result as an index. The clamp below keeps the draw
    // inside the list whatever the generator does at its upper end.
    if (count == 0) return -1;
    const int last = static_cast<int>(count) - 1;
    return std::clamp(random.Range(0, last), 0, last);
}

ShengLing* RaceAt(int index) {
    auto& roster = Roster();
    if (index < 0 || static_cast<std::size_t>(index) >= roster.size()) return nullptr;
    return roster[static_cast<std::size_t>(index)].get();
}

bool ListsName(const ZhongZhu& row, const std::string& name) {
    return row.name1 == name || row.name2 == name || row.name3 == name || row.name4 == name;
}

Picture CardBack() { return Picture{Shape::Disc, Color::Rgb(0x3b1f66), palette::kGold, "道"}; }

// The face picture of a card kind.
Picture FaceOf(const std::string& kind) {
    if (kind == "孕育生灵") return Picture{Shape::Orb, Color::Rgb(0xff9ec0), Color::Rgb(0xffe9a8), ""};
    if (kind == "种族赐福") return Picture{Shape::Star, palette::kGold, palette::kGoldPale, ""};
    if (kind == "启示生灵") return Picture{Shape::Disc, palette::kAzure, Color::Rgb(0xe0f4ff), "强"};
    if (kind == "诞生血脉") return Picture{Shape::Gem, palette::kCrimson, Color::Rgb(0xffd0c8), ""};
    if (kind == "转为本源") return Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""};
    return Picture{Shape::Ring, palette::kTextDim, palette::kText, ""};
}

// A line of the blessing pop-up: c beings go from realm `from` up one realm.
std::string BreakthroughLine(std::int64_t c, std::size_t from) {
    // Realm indexes start at 0 but the colour numbers start at 1. From index 2, the line joins
    // names 2 and 3 in colours 3 and 4, so the name table must reach one past `from`.
    const int k = static_cast<int>(from);
    return std::to_string(c) + "位从 " + CloneManager::JingJieColor(k + 1, races::kRealmNames[from]) + " 突破至 " +
           CloneManager::JingJieColor(k + 2, races::kRealmNames[from + 1]);
}

}  // namespace

YunYuPanel::YunYuPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "YunYuPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {680, 860});
    ui::PopupTitle(frame, "孕育生灵");
    ui::Label(frame, "CostCaption", {0, -310}, {600, 34}, "剩余灵气 / 本次孕育消耗", 24, palette::kTextDim);
    costLingQiTxt = &ui::Label(frame, "costLingQiTxt", {0, -268}, {600, 44}, "", 34, Color::Rgb(0xbfe6ff));
    ui::Label(frame, "Hint", {0, -206}, {600, 36}, "天道落子，择一卡而定众生", 26, palette::kGoldPale);
    BuildCards(frame);
    OutBtn = &ui::BottomClose(frame, "OutBtn", "离开", [this] {
        Hide();
        InitPos();
        ctx_.SaveAll();
    });
    // Hidden from the start; DealFinished shows it only when there is no card to pick.
    OutBtn->GetNode().SetActive(false);
    BuildPopups();
}

void YunYuPanel::BuildCards(Node& frame) {
    Node& row = ui::Box(frame, "Row", {0, 50}, {660, 320});
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        Node& card = ui::Box(row, "pic_" + n, {kCardGap * static_cast<float>(i - 1), kDeckY}, kCardSize);
        card.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x241a52), palette::kGold, ""});
        ui::Picture(card, "faceImg", {0, -40}, {130, 130}, CardBack());
        ui::Label(card, "nameTxt", {0, 84}, {180, 48}, "", 32, palette::kGoldPale);
        Node& hit = ui::Box(card, "btn_" + n, {0, 0}, kCardSize);
        hit.raycastTarget = true;
        Button& b = hit.Add<Button>();
        // The pulse runs first and ignores the pick lock, so a dealt card still reacts to a tap
        // that EveThings turns away.
        b.AddListener([this, i] {
            SizeChange(i);
            EveThings(i);
        });
        pic[static_cast<std::size_t>(i)] = &card;
        btn[static_cast<std::size_t>(i)] = &b;
    }
    // The deck positions are recorded once here, before anything moves, because StartOf and
    // InitPos send the cards back to them.
    pic1 = pic[0]->position;
    pic2 = pic[1]->position;
    pic3 = pic[2]->position;
}

void YunYuPanel::BuildPopups() {
    auto closeAll = [this] { CloseAllYunyuPanel(); };
    const Vec2 size{600, 640};

    Node& origin = races::InnerPopup(Root(), "benYuanPanel", size);
    ui::PopupTitle(origin, "转为本源");
    ui::Picture(origin, "Icon", {0, -90}, {150, 150}, FaceOf("转为本源"));
    ui::Label(origin, "Txt", {0, 40}, {520, 80}, "天道将此次孕育化为本源", 30, palette::kText);
    benYuanCloseBtn = &ui::BottomClose(origin, "benYuanCloseBtn", "确定", closeAll);
    // InnerPopup hands back the inner frame for the contents. Its parent is the node stored, since
    // that is what gets shown and hidden; the other four pop-ups do the same.
    benYuanPanel = origin.Parent();

    Node& bless = races::InnerPopup(Root(), "fuZheShengLingPanel", size);
    ui::PopupTitle(bless, "种族赐福");
    Imge = &ui::Picture(bless, "Imge", {0, -140}, {130, 130}, CardBack());
    fuzheName = &ui::Label(bless, "fuzheName", {0, -42}, {520, 50}, "", 36, palette::kText);
    ciFuTxt = &ui::Label(bless, "ciFuTxt", {0, 40}, {540, 44}, "", 28, palette::kText);
    ciFuTxt2 = &ui::Label(bless, "ciFuTxt2", {0, 100}, {540, 44}, "", 28, palette::kText);
    fuZheShengLingCloseBtn = &ui::BottomClose(bless, "fuZheShengLingCloseBtn", "确定", closeAll);
    fuZheShengLingPanel = bless.Parent();

    Node& breed = races::InnerPopup(Root(), "yunYuPanel", size);
    ui::PopupTitle(breed, "孕育生灵");
    yunyuImg = &ui::Picture(breed, "yunyuImg", {0, -140}, {130, 130}, CardBack());
    yunyuName = &ui::Label(breed, "yunyuName", {0, -42}, {520, 50}, "", 38, palette::kGoldPale);
    ui::Label(breed, "JingJieCaption", {-110, 30}, {200, 40}, "诞生境界", 26, palette::kTextDim);
    yunyuJingJie = &ui::Label(breed, "yunyuJingJie", {90, 30}, {220, 44}, "", 30, palette::kText);
    ui::Label(breed, "SumCaption", {-110, 86}, {200, 40}, "诞生数量", 26, palette::kTextDim);
    yunyuSum = &ui::Label(breed, "yunyuSum", {90, 86}, {220, 44}, "", 30, palette::kJade);
    // The one result with its own closer, which also checks whether the tournament button is due.
    closeYunyu = &ui::BottomClose(breed, "closeYunyu", "确定", [this] { CloseAllYunyuPanel2(); });
    yunYuPanel = breed.Parent();

    Node& champion = races::InnerPopup(Root(), "qiShiShengLingPanel", size);
    ui::PopupTitle(champion, "启示生灵");
    ui::Picture(champion, "Icon", {0, -110}, {150, 150}, FaceOf("启示生灵"));
    qiShiTag = &ui::Label(champion, "qiShiTag", {0, 40}, {540, 100}, "", 30, palette::kText);
    qishiclosebtn = &ui::BottomClose(champion, "qishiclosebtn", "确定", closeAll);
    qiShiShengLingPanel = champion.Parent();

    Node& blood = races::InnerPopup(Root(), "xueMaiPanel", size);
    ui::PopupTitle(blood, "诞生血脉");
    ui::Picture(blood, "Icon", {0, -110}, {150, 150}, FaceOf("诞生血脉"));
    xueMaiTag = &ui::Label(blood, "xueMaiTag", {0, 40}, {540, 100}, "", 30, palette::kText);
    xuemaiclosebtn = &ui::BottomClose(blood, "xuemaiclosebtn", "确定", closeAll);
    xueMaiPanel = blood.Parent();
}

void YunYuPanel::OnCreated() {
    MainPanel* main = MainPanel::instance;
    // Without a main panel the guide effect and the tournament button are left unset, which
    // GuideStep and RevealTournament test for.
    if (!main) return;
    if (main->kaiTianBtn) kaitianBtn = &main->kaiTianBtn->GetNode();
    kaitBtnPos = main->kaitBtnPos;
    ssfx3 = main->ssfx3;
}

void YunYuPanel::OnFirstShown() {
    // Without a manager or with a tier out of range, -1 is passed and getShengLing adds nothing.
    const int tier = CloneManager::instance ? CloneManager::instance->shijieType : -1;
    getShengLing(tier >= 0 && tier <= 5 ? tier : -1);
}

void YunYuPanel::OnShown() {
    InitPos();
    UpPics(0);
}

void YunYuPanel::getShengLing(int t) {
    if (t < 0 || t > 5) return;
    // Tiers are cumulative: tier 2 adds the rows of grades 1, 2 and 3, twelve names if all three
    // are found. They are appended in grade order with no check for repeats.
    for (int g = 0; g <= t; ++g) ZhongZhuXuanZ(kGrades[g]);
}

void YunYuPanel::ZhongZhuXuanZ(const std::string& name) {
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(name);
    if (!row) {
        Log::Write("没有找到该种族");
        return;
    }
    zhongzhu = *row;
    auto& list = CSVTest::instance->Allzhongzhu;
    // The order matters, because Breed uses a name's position in this list as its picture number
    // too. If the list starts empty and no row is missing, position 5 is the second name of grade
    // 2.
    list.insert(list.end(), {row->name1, row->name2, row->name3, row->name4});
}

// Any card number other than 0 or 1 gives the third position.
const Vec3& YunYuPanel::StartOf(int card) const { return card == 0 ? pic1 : card == 1 ? pic2 : pic3; }

Text& YunYuPanel::CardLabel(int card) const {
    return *pic[static_cast<std::size_t>(card)]->Find("nameTxt")->Get<Text>();
}

std::string YunYuPanel::CardFace(int card) const { return CardLabel(card).GetText(); }

void YunYuPanel::UpPics(int i) {
    if (i < 0 || i > 2) return;
    Node& card = *pic[static_cast<std::size_t>(i)];
    // A full turn about the card's upright axis: it narrows to its edge and widens again, twice.
    Tweens& tw = ctx_.tweens;
    // Four quarter-second steps make one second of turning, twice the length of the slide below,
    // so the next card sets off while this one is still turning. The captured references are bound
    // to the node and the tween engine themselves, so they stay good after this method returns.
    tw.Scale(card, {0, 1, 1}, 0.25f).OnComplete([&tw, &card] {
        tw.Scale(card, {1, 1, 1}, 0.25f).OnComplete([&tw, &card] {
            tw.Scale(card, {0, 1, 1}, 0.25f).OnComplete([&tw, &card] { tw.Scale(card, {1, 1, 1}, 0.25f); });
        });
    });
    // Remembers which deal this slide belongs to. InitPos raises dealId_, so a slide that finishes
    // after a reset neither puts a face on the card nor starts the next one.
    const int deal = dealId_;
    // Drops the card from the deck height to 0 while keeping its own x. Dealing the next card from
    // the completion makes them arrive one at a time.
    tw.LocalMove(card, {StartOf(i).x, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this, i, deal] {
        if (deal != dealId_) return;
        InfoOut(i);
        if (i < 2) {
            UpPics(i + 1);
        } else {
            DealFinished();
        }
    });
}

void YunYuPanel::DealFinished() {
    // The record of dealt rows serves a single deal; clearing it makes every kind available to the
    // next.
    CSVTest::instance->generatedNumbers.clear();
    bool anyFace = false;
    for (int i = 0; i < 3; ++i) anyFace = anyFace || !CardFace(i).empty();
    // With at least one face showing, the player has to pick; the exit appears only if all three
    // cards stayed blank.
    OutBtn->GetNode().SetActive(!anyFace);
}

void YunYuPanel::InfoOut(int card) {
    CSVTest& tables = *CSVTest::instance;
    const auto& kinds = tables._InfoYunYu;
    auto& dealt = tables.generatedNumbers;
    // Every row already dealt (a table of fewer than three kinds): the card stays blank rather than wait forever.
    if (dealt.size() >= kinds.size()) {
        Log::Write("孕育卡牌种类不足三种");
        return;
    }
    // Keeps one picture per kind, in table order, so that a row number indexes both. It is rebuilt
    // when the number of kinds changes.
    if (spList.size() != kinds.size()) {
        spList.clear();
        for (const YunYu& k : kinds) spList.push_back(FaceOf(k.name));
    }
    int row = 0;
    // Draws again until the row is new. The size test above ensures that one is left: with five
    // kinds and two dealt, three rows can still end the loop.
    do {
        row = PickIndex(ctx_.random, kinds.size());
    } while (std::find(dealt.begin(), dealt.end(), row) != dealt.end());
    const auto r = static_cast<std::size_t>(row);
    Node& node = *pic[static_cast<std::size_t>(card)];
    // Setting this text is what makes the card pickable.
    CardLabel(card).SetText(kinds[r].name);
    node.Find("faceImg")->Get<Image>()->picture = spList[r];
    dealt.push_back(row);
}

void YunYuPanel::SizeChange(int card) {
    Node& n = *pic[static_cast<std::size_t>(card)];
    // A blank card does not pulse.
    if (CardFace(card).empty()) return;
    ctx_.tweens.Scale(n, {1.2f, 1.2f, 1}, 0.15f).SetEase(Ease::OutBack).OnComplete([this, &n] {
        ctx_.tweens.Scale(n, {1, 1, 1}, 0.15f);
    });
}

void YunYuPanel::EveThings(int card) {
    // One pick a deal: the result pop-up covers the cards, and a second tap in the same frame takes nothing.
    if (picked_) return;
    const std::string face = CardFace(card);
    if (face == "种族赐福") {
        const int index = PickIndex(ctx_.random, Roster().size());
        // Leaving here without ShowResult keeps the lock open, so the player can still pick
        // another card.
        if (index < 0) {
            Log::Write("没有生灵可以赐福");
            return;
        }
        ShengLing& race = *RaceAt(index);
        ShowResult(*fuZheShengLingPanel);
        fuzheName->SetText(races::ColouredName(race));
        Imge->picture = UIManagers::instance->RaceImage(race.picNumber);
        // Changes the race as well as filling in the text. It runs after the pop-up is opened, but
        // within the same call.
        zZChiFuTxt(race);
    } else if (face == "孕育生灵") {
        Breed();
    } else if (face == "启示生灵") {
        Revelation();
    } else if (face == "诞生血脉") {
        Bloodline();
    } else if (face == "转为本源") {
        UIManagers::instance->purse.Earn(Currency::BenYuan, 10);
        ShowResult(*benYuanPanel);
    }
}

void YunYuPanel::ShowResult(Node& popup) {
    // Set here and not on the tap, so only a pick that produced a result uses up the deal.
    picked_ = true;
    if (AudioManager::instance) AudioManager::instance->PlayAudio(&popup == benYuanPanel ? AudioManager::kCoin : AudioManager::kTap);
    races::ShowInnerPopup(popup, ctx_.tweens);
}

void YunYuPanel::zZChiFuTxt(ShengLing& shengling) {
    ciFuTxt->SetText("");
    ciFuTxt2->SetText("");
    // An unknown grade gives 0; the pop-up then shows the race with both lines blank and nobody
    // moves up.
    const int g = GradeOf(shengling.lvName);
    if (g == 0) return;
    double a = 0;
    // The treasure's share: lv 3 at level 2 gives 3 + 20 - 10 = 13. Without a treasure, or with lv
    // 0, the share is 0.
    if (const auto& t = shengling.qiyunZhiBao; t && t->lv != 0) a = t->lv + 10.0 * t->level - 10;
    // A percentage. A race at level 11 without a treasure has 1.5 + 0.3 * 10 = 4.5.
    const double rate = a + 1.5 + 0.3 * (shengling.LeveL - 1);
    // One row per grade, holding the factors for its lower and upper realm; just the two highest
    // grades are slowed down.
    static constexpr double kFactor[6][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}, {1, 0.5}, {0.5, 0.25}};
    // Grade g works on realms g-1 and g, and its beings can reach g+1: grade 6 touches realms 5, 6
    // and 7.
    const auto s0 = static_cast<std::size_t>(g - 1);
    const std::size_t s1 = s0 + 1;
    const double f0 = kFactor[s0][0], f1 = kFactor[s0][1];
    // Both shares are taken before anyone moves, so a being that rises from the lower realm cannot
    // rise twice. At 4.5% in grade 1, realms of 1000 and 200 give 45 and 9.
    const std::int64_t c0 = TruncateShare(rate * static_cast<double>(RealmCount(shengling, s0)) / 100 * f0);
    const std::int64_t c1 = TruncateShare(rate * static_cast<double>(RealmCount(shengling, s1)) / 100 * f1);
    ciFuTxt->SetText(BreakthroughLine(c0, s0));
    ciFuTxt2->SetText(BreakthroughLine(c1, s1));
    // With those numbers the lower realm ends at 955, the upper at 200 + 45 - 9 = 236, and the one
    // above gains 9.
    TakeFromRealm(shengling, s0, c0);
    AddToRealm(shengling, s1, c0);
    TakeFromRealm(shengling, s1, c1);
    AddToRealm(shengling, s1 + 1, c1);
}

int YunYuPanel::JudgeYunYuNum() {
    const auto& laws = CloneManager::instance->fazheLv;
    // The third law's level, or 0 when the list is too short to have one.
    const int level = laws.size() > 2 ? laws[2] : 0;
    const int r = ctx_.random.Range(1, 100);
    // Returns a multiplier for the births: rolls up to level + 10 double them. At level 0 those
    // are the rolls up to 10, at level 5 up to 15.
    return r > level + 10 ? 1 : 2;
}

void YunYuPanel::Breed() {
    CSVTest& tables = *CSVTest::instance;
    const auto& breedable = tables.Allzhongzhu;
    const int p = PickIndex(ctx_.random, breedable.size());
    if (p < 0) {
        Log::Write("没有可以孕育的种族");
        return;
    }
    const std::string name = breedable[static_cast<std::size_t>(p)];
    ShowResult(*yunYuPanel);
    yunyuSum->SetText("");
    yunyuJingJie->SetText("");
    // Here p is a position in the breedable list, not in the roster.
    yunyuImg->picture = UIManagers::instance->RaceImage(p);
    yunyuName->SetText(name);
    const auto& names = tables.names;
    // A name already listed means the race exists and gains beings; otherwise a new race is
    // created below.
    if (std::find(names.begin(), names.end(), name) != names.end()) {
        const auto& roster = Roster();
        auto it = std::find_if(roster.begin(), roster.end(), [&](const auto& r) { return r && r->name == name; });
        // If the name is listed but the roster has no such race, the pop-up stays open with its
        // picture and name and no numbers.
        if (it == roster.end()) return;
        const int j = static_cast<int>(it - roster.begin());
        const int m = JudgeYunYuNum();
        // All six grades are tried with the race's roster index, and ZhongZhuPanDuan acts only for
        // a row that lists the name. The multiplier applies to births in an existing race alone.
        for (int g = 0; g < 6; ++g) ZhongZhuPanDuan(kGrades[g], j, m * races::kBirthCount[g], name);
    } else {
        for (int g = 0; g < 6; ++g) ZhongZhuPanDuan1(kGrades[g], p, races::kBirthCount[g], name);
    }
}

void YunYuPanel::ZhongZhuPanDuan(const std::string& grade, int j, std::int64_t sum,
                                 const std::string& getZhongZhuName) {
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(grade);
    if (!row) return;
    // Overwritten for every row found, even one that does not list the name, whereas lvName
    // changes only on a match.
    zhongzhu = *row;
    if (!ListsName(*row, getZhongZhuName)) return;
    lvNameJudgeJingJie(grade, j, sum);
    yunyuSum->SetText(std::to_string(sum) + "位");
    JudgeYunYuJingJie(grade);
    lvName = grade;
}

void YunYuPanel::ZhongZhuPanDuan1(const std::string& grade, int j, std::int64_t sum,
                                  const std::string& getZhongZhuName) {
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(grade);
    if (!row) return;
    zhongzhu = *row;
    if (!ListsName(*row, getZhongZhuName)) return;
    JudgeYunYuJingJie(grade);
    yunyuSum->SetText(std::to_string(sum) + "位");
    lvName = grade;
    // j is the position in the breedable list, unlike the roster index given to ZhongZhuPanDuan.
    // The count goes to the label; LoadSave receives the name, position and grade.
    JsonManager::instance->LoadSave(getZhongZhuName, j, grade);
}

void YunYuPanel::lvNameJudgeJingJie(const std::string& grade, int index, std::int64_t sum) {
    const int g = GradeOf(grade);
    ShengLing* race = RaceAt(index);
    if (g == 0 || !race) return;
    // Newborns enter the realm that matches the grade, counted from 0: grade 3 adds to realm 2.
    AddToRealm(*race, static_cast<std::size_t>(g - 1), sum);
}

void YunYuPanel::JudgeYunYuJingJie(const std::string& grade) {
    const std::string realm = races::BirthRealm(grade);
    // A grade without a birth realm leaves the label as it was, which is blank after Breed cleared
    // it.
    if (!realm.empty()) yunyuJingJie->SetText(realm);
}

void YunYuPanel::Revelation() {
    const int index = PickIndex(ctx_.random, Roster().size());
    const int q = PickIndex(ctx_.random, SlInfoData::instance->_InfoQiangZhe.size());
    // Both draws must succeed. If either list is empty, no result opens and the deal stays open
    // for another card.
    if (index < 0 || q < 0) {
        Log::Write("没有生灵或强者可以启示");
        return;
    }
    JudgeExistQiangZhe(index, q);
}

void YunYuPanel::Bloodline() {
    const int index = PickIndex(ctx_.random, Roster().size());
    const int x = PickIndex(ctx_.random, SlInfoData::instance->_InfoXueMai.size());
    if (index < 0 || x < 0) {
        Log::Write("没有生灵或血脉可以诞生");
        return;
    }
    JudgeExistXueMai(index, x);
}

void YunYuPanel::JudgeExistQiangZhe(int shenglingIndex, int qiangzheIndex) {
    ShengLing* race = RaceAt(shenglingIndex);
    const auto& table = SlInfoData::instance->_InfoQiangZhe;
    if (!race || qiangzheIndex < 0 || static_cast<std::size_t>(qiangzheIndex) >= table.size()) return;
    const QiangZhe& entry = table[static_cast<std::size_t>(qiangzheIndex)];
    // The race and the entry are drawn independently, so the gift can be turned down; the pick
    // then ends in the benYuanPanel result instead.
    if (!GiveGift(race->ownQiangZhe, entry)) {
        ShowResult(*benYuanPanel);
        return;
    }
    ShowResult(*qiShiShengLingPanel);
    qiShiTag->SetText(races::ColouredName(*race) + "得到天道启示，诞生强者[" +
                      CloneManager::JudgeLvDecideColor(entry.lv, entry.name) + "]");
}

void YunYuPanel::JudgeExistXueMai(int shenglingIndex, int xuemaiIndex) {
    ShengLing* race = RaceAt(shenglingIndex);
    const auto& table = SlInfoData::instance->_InfoXueMai;
    if (!race || xuemaiIndex < 0 || static_cast<std::size_t>(xuemaiIndex) >= table.size()) return;
    const XueMai& entry = table[static_cast<std::size_t>(xuemaiIndex)];
    // Handled like a refused champion: the benYuanPanel result opens and the bloodline text is not
    // written.
    if (!GiveGift(race->ownXueMai, entry)) {
        ShowResult(*benYuanPanel);
        return;
    }
    ShowResult(*xueMaiPanel);
    xueMaiTag->SetText(races::ColouredName(*race) + "诞生血脉[" + CloneManager::JudgeLvDecideColor(entry.lv, entry.name) +
                       "]");
}

void YunYuPanel::CloseScreen() {
    // Recalculated before saving, so the save follows the change the pick made.
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    // Closes all five without asking which was open, so every close button can share this method.
    for (Node* popup : {benYuanPanel, fuZheShengLingPanel, yunYuPanel, qiShiShengLingPanel, xueMaiPanel})
        popup->SetActive(false);
    Hide();
    // Puts the cards back and releases the pick lock, which must happen before another deal can be
    // picked from.
    InitPos();
}

void YunYuPanel::CloseAllYunyuPanel() {
    CloseScreen();
    GuideStep();
}

void YunYuPanel::CloseAllYunyuPanel2() {
    CloseScreen();
    RevealTournament();
    GuideStep();
}

void YunYuPanel::GuideStep() {
    // The guide advances only while this login field is 0; after that, closing a result does
    // nothing more.
    if (LoginGGData::instance->logindata.frist != 0) return;
    if (ssfx3) ssfx3->SetActive(true);
    if (RedImgManager* guide = RedImgManager::instance) {
        guide->ShowAllBtn();
        guide->ShowSSBtn(1);
    }
}

void YunYuPanel::RevealTournament() {
    LoginData& login = LoginGGData::instance->logindata;
    // Needs at least four races and both nodes from the main panel, and runs only while the flag
    // is unset.
    if (Roster().size() <= 3 || login.isOpenKaiTian || !kaitianBtn || !kaitBtnPos) return;
    // Set before the animation starts, so closing another result meanwhile cannot start it a
    // second time.
    login.isOpenKaiTian = true;
    Node& button = *kaitianBtn;
    Node& slot = *kaitBtnPos;
    button.SetActive(true);
    ctx_.tweens.Scale(button, {1.1f, 1.1f, 1}, 1).SetDelay(0.7f);
    // The flight runs in world space, because the button still has its old parent. On arrival it
    // is attached to the slot, and the zero local position holds it there.
    ctx_.tweens.Move(button, slot.WorldCenter(), 1).SetDelay(0.7f).OnComplete([&button, &slot] {
        button.SetParent(slot);
        button.position = {0, 0, 0};
        button.scale = {1.2f, 1.2f, 1};
    });
}

void YunYuPanel::InitPos() {
    // Raised before anything else, so completions left over from the old deal no longer match.
    ++dealId_;
    picked_ = false;
    for (int i = 0; i < 3; ++i) {
        Node& card = *pic[static_cast<std::size_t>(i)];
        // Running tweens are stopped before the card is reset; otherwise they would go on moving
        // or scaling it afterwards.
        ctx_.tweens.KillTarget(card);
        card.position = StartOf(i);
        card.scale = {1, 1, 1};
        card.rotation = 0;
        // Blanking the name makes the card unpickable until InfoOut deals it again.
        CardLabel(i).SetText("");
        card.Find("faceImg")->Get<Image>()->picture = CardBack();
    }
    if (OutBtn) OutBtn->GetNode().SetActive(false);
}

}  // namespace td
