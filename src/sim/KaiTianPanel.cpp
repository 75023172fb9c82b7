/*
 * Runs a knockout among the roster's races. The cards in cards_ last from stage to stage: the
 * stage button copies out their races and powers, pairs them at random, drops the losers and lists
 * the results in a pop-up. With two cards left it plays a final instead, gives the winner its
 * gifts and shows a clash; confirming that result clears the cards, starts the cooldown and saves.
 * Within a stage a card is known by its index, shared by cards_, contentSl and powers_, so cards
 * may be dropped only after the fights.
 */
#include "sim/KaiTianPanel.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Gifts.h"
#include "shell/Palette.h"
#include "shell/PanelDH.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/EventWidgets.h"
#include "sim/FightRolePre.h"
#include "sim/KaiTianPre.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/RealmCounts.h"
#include "state/SlInfoData.h"

namespace td {
namespace {

constexpr const char* kRealmNames[6] = {"凡胎境", "筑基境", "元婴境", "地仙境", "天仙境", "真仙境"};
constexpr Vec2 kFrameSize{680, 1060};

std::int64_t Power(const ShengLing& sl) { return ParseDecimal(sl.AllZhanLi); }

// A blessed race wins when the other's power, cut by three tenths, does not exceed its own.
bool BlessingHolds(std::int64_t blessed, std::int64_t other) {
    // The bound itself counts as a win: against a power of 1000 the blessed race needs 700, and
    // 699 is not enough.
    return static_cast<double>(other) * 0.7 <= static_cast<double>(blessed);
}

// A hidden pop-up over the screen: its own holder with a dim mask and a framed panel.
Node& Popup(Node& root, const std::string& name, Vec2 size) {
    // Returns the frame, since content goes inside it. The holder, which must be switched to show
    // or hide the pop-up together with its mask, is the frame's parent.
    Node& holder = ui::Box(root, name, {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(holder, "Frame", {0, 20}, size);
    holder.SetActive(false);
    return frame;
}

}  // namespace

KaiTianPanel::KaiTianPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "KaiTianPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 40}, kFrameSize);
    ui::PopupTitle(frame, "开天之战");
    const float top = -kFrameSize.y / 2;
    ui::Label(frame, "Hint", {0, top + 118}, {620, 34}, "点选一族降下神助，每轮限一族", 24, palette::kTextDim);
    // The cards scroll in a grid that builds only those on screen; six lines of four (the largest roster the game
    // breeds, 24 races) fit in the area, above the stage button. The area clips: it holds the cards' outer edges.
    Node& cards = ui::Box(frame, "cardList", {0, 0}, {672, 790});
    cardList_ = &ScrollList::MakePooled(
        cards, "KaiTianPre_", [this](Node& content) -> Node& { return BuildCard(content); },
        [this](Node& node, std::size_t i) {
            // A pooled node is bound to whichever card scrolls into view, so the blessing lives in
            // the card's own toggle and not in the node.
            node.Get<KaiTianPre>()->Show(i, cards_[i].race, cards_[i].toggle.get());
        },
        8);
    cardList_->SetGrid(4, {158, 122}, 5);
    contentPos = &cardList_->Content();
    contentPos->SetName("contentPos");
    emptyTxt_ = &ui::Label(frame, "EmptyTxt", {0, 0}, {600, 96}, "", 28, palette::kTextDim);
    shenzhuBtn = &ui::BottomClose(frame, "shenzhuBtn", "开战", [this] { ShenZhuBtn(); }, {260, 84}, 30);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });

    Node& results = Popup(Root(), "resultPanel", {640, 900});
    ui::PopupTitle(results, "战况");
    Node& banner = ui::Box(results, "shengliBg", {0, -290}, {600, 150});
    banner.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a2a0c, 230), palette::kGold, ""});
    shengliTxt = &ui::Label(banner, "shengliTxt", {0, 0}, {580, 130}, "", 26, palette::kGoldPale);
    banner.SetActive(false);
    shengliBg = &banner;
    Node& rows = ui::Box(results, "resultPos", {0, 60}, {600, 520});
    resultList_ = &ScrollList::MakePooled(
        rows, "kaiTianTxtPre_",
        [](Node& content) -> Node& { return *events::AddTextRow(content, "kaiTianTxtPre", "").GetNode().Parent(); },
        [this](Node& row, std::size_t i) { row.Find("resultTxt")->Get<Text>()->SetText(RowText(i)); },
        8);
    resultPos = &resultList_->Content();
    resultPanelBtn = &ui::BottomClose(results, "resultPanelBtn", "确定", [this] { ResultPanelBtn(); });
    resultPanel = results.Parent();

    Node& fight = ui::Box(Root(), "fightPanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    ui::Blocker(fight, "Mask");
    ui::Picture(fight, "Bg", {0, 20}, {kFrameSize.x, 700}, Picture{Shape::Panel, Color::Rgb(0x0a0f28, 240), palette::kCrimson, ""});
    ui::Label(fight, "Title", {0, -240}, {600, 70}, "决战", 56, palette::kGoldPale);
    ui::Label(fight, "Vs", {0, 80}, {120, 80}, "VS", 56, palette::kCrimson);
    fightRole1 = &FightRolePre::Build(fight, "fightRole1", FightPosType::left);
    fightRole2 = &FightRolePre::Build(fight, "fightRole2", FightPosType::right);
    for (FightRolePre* f : {fightRole1, fightRole2}) {
        f->resultPanel = resultPanel;
        f->fightPanel = &fight;
    }
    fight.SetActive(false);
    fightPanel = &fight;
}

// Deals only when no cards are left, so closing the screen between stages keeps the survivors and
// the tournament goes on when it is opened again.
void KaiTianPanel::OnShown() {
    if (cards_.empty()) ShowKaiTianSL();
}

Node& KaiTianPanel::BuildCard(Node& content) {
    KaiTianPre& card = KaiTianPre::Build(content, "KaiTianPre");
    card.onBlessed = [this](KaiTianPre& blessed) { FreshShenZhu(static_cast<int>(blessed.index)); };
    return card.GetNode();
}

// Deals the cards in grade order, keeping roster order within a grade. lvName is compared as text
// with "1" to "6"; a race with other text there gets no card.
void KaiTianPanel::ShowKaiTianSL() {
    cards_.clear();
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    for (int g = 1; g <= 6; ++g) {
        const std::string grade = std::to_string(g);
        for (const auto& race : roster) {
            if (!race || race->lvName != grade) continue;
            // The toggle sits on the heap so that its address holds while cards_ grows or closes
            // up: allToggle keeps a plain pointer to it.
            auto toggle = std::make_unique<Toggle>();
            toggle->SetIsOnWithoutNotify(false);
            cards_.push_back({race, std::move(toggle)});
        }
    }
    CardsChanged();
}

// Must follow each change to cards_: the pointers in allToggle die with their cards, and the list
// has to bind its rows anew.
void KaiTianPanel::CardsChanged() {
    allToggle.clear();
    for (const Card& card : cards_) allToggle.push_back(card.toggle.get());
    cardList_->SetRows(cards_.size());
}

void KaiTianPanel::Tick(float) {
    cardList_->ForEachShownRow([](Node& node, std::size_t) { node.Get<KaiTianPre>()->Refresh(); });
    ShowWhyEmpty(cards_.size());
    if (fightPanel->ActiveSelf()) {
        fightRole1->Refresh();
        fightRole2->Refresh();
    }
}

void KaiTianPanel::ShowWhyEmpty(std::size_t cards) {
    // What the screen waits for, said once it changes: more races, the cooldown, or only that too few are left.
    const int races = static_cast<int>(JsonManager::instance->allShengLing.ShengLingList.size());
    const int cooldown = LoginGGData::instance ? LoginGGData::instance->logindata.kaitianTimer : 0;
    // The final leaves a single card behind, so without the check on the fight panel the message
    // would appear during the clash.
    const bool few = cards < 2 && !fightPanel->ActiveSelf();
    const std::array<int, 3> key{few ? 1 : 0, races, cooldown};
    // Tick calls this, so the text is rebuilt only when the key differs. A cooldown going from 60
    // to 59 changes the key and renews the time shown.
    if (key == emptyKey_) return;
    emptyKey_ = key;
    std::string why;
    if (few && races < 4) {
        why = "需4个种族方可开战 (" + std::to_string(races) + "/4)\n孕育生灵可得新的种族";
    } else if (few && cooldown > 0) {
        why = UIManagers::UpdateTime(cooldown) + "后可再次开战";
    } else if (few) {
        why = "参战种族不足";
    }
    emptyTxt_->SetText(std::move(why));
}

void KaiTianPanel::FreshShenZhu(int index) {
    // Covers cards off screen too, and without notice, so that switching one off does not count as
    // another tap.
    for (std::size_t i = 0; i < allToggle.size(); ++i)
        if (static_cast<int>(i) != index) allToggle[i]->SetIsOnWithoutNotify(false);
}

// Uses the blessing up: the toggle found on is switched off before its index is returned, so a
// second call in the same stage gives -1.
int KaiTianPanel::JudgeIsChooseShenZhu() {
    for (std::size_t i = 0; i < allToggle.size(); ++i) {
        if (!allToggle[i]->IsOn()) continue;
        allToggle[i]->SetIsOnWithoutNotify(false);
        return static_cast<int>(i);
    }
    return -1;
}

void KaiTianPanel::ShenZhuBtn() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    // Comes first, because contentSl copies the race pointers below and the final writes the gifts
    // through those copies.
    TakeLiveRecords();
    indexList.Reset(cards_.size());
    contentList.Reset(cards_.size());
    contentSl.clear();
    powers_.clear();
    // Each power is read once, in card order, rather than at each fight from races all over memory.
    for (const Card& card : cards_) {
        contentSl.push_back(card.race);
        powers_.push_back(Power(*card.race));
    }
    // For example, 5 cards give two fights and a bye, leaving 3; these give one fight and a bye,
    // leaving 2 for the final.
    if (cards_.size() > 2) {
        isJueZhan = false;
        RandomFight();
    } else if (cards_.size() == 2) {
        PlayFinal(JudgeIsChooseShenZhu());
    }
    // Fewer than two cards: nothing to play.
}

// The roster's own record of each card's race. Creating a race reloads the roster from its file, which makes new
// records; a card made before holds the old one, and the champion's gifts must reach the record that is saved.
// A record no longer in the roster gives way to the first of the roster's races of its name.
void KaiTianPanel::TakeLiveRecords() {
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    std::vector<const ShengLing*> live;
    live.reserve(roster.size());
    for (const auto& race : roster)
        if (race) live.push_back(race.get());
    std::sort(live.begin(), live.end());
    // The names are looked up only once a card holds a record the roster no longer has (rarely: none at all
    // unless a race was created since the cards were dealt).
    std::unordered_map<std::string_view, const std::shared_ptr<ShengLing>*> byName;
    for (Card& card : cards_) {
        std::shared_ptr<ShengLing>& held = card.race;
        if (!held || std::binary_search(live.begin(), live.end(), held.get())) continue;
        if (byName.empty())
            for (const auto& race : roster)
                if (race) byName.try_emplace(race->name, &race);
        // A name that is not found leaves the card its old record. The map's keys view names
        // inside the roster's records, so replacing a card's record does not disturb them.
        if (const auto it = byName.find(held->name); it != byName.end()) held = *it->second;
    }
}

// Needs at least two indices in the list. The first is out before the second is drawn, so a card
// cannot meet itself: from 0 1 2 3, place 1 takes 1, and place 1 again takes 2.
std::pair<int, int> KaiTianPanel::RandomTwoSL(KaiTianIndexList& list) {
    auto draw = [this, &list] {
        const int pos = events::PickIndex(ctx_.random, list.size());
        return list.TakeAt(static_cast<std::size_t>(pos));
    };
    const int first = draw();
    const int second = draw();
    return {first, second};
}

void KaiTianPanel::RandomFight() {
    const int n = static_cast<int>(cards_.size());
    const int b = JudgeIsChooseShenZhu();
    shengliBg->SetActive(false);
    if (n % 2 == 1) {
        // The list is still full here, so place b holds index b. Taking it out gives the blessed
        // card the bye and leaves an even count to be paired.
        int bye = b >= 0 ? indexList.TakeAt(static_cast<std::size_t>(b)) : -1;
        if (indexList.size() > 1) {
            const std::size_t pairs = indexList.size() / 2;
            for (std::size_t k = 0; k < pairs; ++k) {
                const auto [first, second] = RandomTwoSL(indexList);
                PlainFight(first, second);
                contentList.Remove(first);
                contentList.Remove(second);
            }
        }
        // contentList has lost the fighters of each pair, so with no blessing the one index left
        // is the card that was not drawn: with 5 cards and pairs 3-0 and 1-4 it is 2.
        if (bye < 0 && !contentList.empty()) bye = contentList.At(0);
        if (bye >= 0) AddFightRow(bye, -1);
    } else {
        for (int k = 0; k < n / 2; ++k) {
            const auto [first, second] = RandomTwoSL(indexList);
            if (b >= 0 && (first == b || second == b)) {
                BlessedFight(b, first == b ? second : first);
            } else {
                PlainFight(first, second);
            }
        }
    }
    // Only now may the cards move up: the indices used above are places in cards_ as it stood at
    // the start of the stage.
    DropEliminated();
    ShowPopup(*resultPanel);
}

void KaiTianPanel::PlainFight(int first, int second) {
    // Equal powers go to the first drawn, as it loses only when its power is strictly lower.
    const bool secondWins = powers_[static_cast<std::size_t>(first)] < powers_[static_cast<std::size_t>(second)];
    AddFightRow(secondWins ? second : first, secondWins ? first : second);
    Eliminate(secondWins ? first : second);
}

void KaiTianPanel::BlessedFight(int blessed, int other) {
    // No row is written and no card is marked, so 6 cards with such a pair leave 4 instead of 3.
    // In the final the same failed test is a defeat.
    if (!BlessingHolds(powers_[static_cast<std::size_t>(blessed)], powers_[static_cast<std::size_t>(other)]))
        return;  // no result: both fight again next stage
    AddFightRow(blessed, other);
    Eliminate(other);
}

void KaiTianPanel::Eliminate(int card) { cards_[static_cast<std::size_t>(card)].out = true; }

void KaiTianPanel::DropEliminated() {
    std::erase_if(cards_, [](const Card& card) { return card.out; });
    CardsChanged();
}

void KaiTianPanel::AddRow(std::string text) { rows_.push_back({std::move(text)}); }

void KaiTianPanel::AddFightRow(int winner, int loser) { rows_.push_back({{}, winner, loser}); }

std::string KaiTianPanel::RowText(std::size_t row) const {
    const ResultRow& r = rows_[row];
    // A negative winner marks ready text and a negative loser a bye. Other rows hold indices into
    // contentSl, which still has the races dropped from cards_; rows kept until it is refilled
    // would name the wrong races.
    if (r.winner < 0) return r.text;
    const ShengLing& winner = *contentSl[static_cast<std::size_t>(r.winner)];
    if (r.loser < 0) return ByeText(winner);
    return FightText(winner, *contentSl[static_cast<std::size_t>(r.loser)]);
}

void KaiTianPanel::ClearRows() {
    rows_.clear();
    resultList_->SetRows(0);
}

std::string KaiTianPanel::FightText(const ShengLing& s1, const ShengLing& s2) {
    const std::string winner = events::ColouredName(s1);
    return winner + "与" + events::ColouredName(s2) + "大战，" + winner + "胜利，晋级下一轮";
}

std::string KaiTianPanel::ByeText(const ShengLing& ss) { return events::ColouredName(ss) + "有幸轮空，晋级下一轮"; }

void KaiTianPanel::ShowFightResult(const ShengLing& s1, const ShengLing& s2) { AddRow(FightText(s1, s2)); }

void KaiTianPanel::YouXinLunKong(const ShengLing& ss) { AddRow(ByeText(ss)); }

// Settles the final before it is shown: the clash only plays out the result fixed here. Without a
// blessing the higher power wins and a tie goes to card 0. With card 0 blessed, powers 700 and
// 1000 give it the win; at 699 card 1 wins.
void KaiTianPanel::PlayFinal(int blessed) {
    int winner = 0;
    if (blessed < 0) {
        winner = powers_[0] >= powers_[1] ? 0 : 1;
    } else {
        const int other = 1 - blessed;
        winner = BlessingHolds(powers_[static_cast<std::size_t>(blessed)], powers_[static_cast<std::size_t>(other)])
                     ? blessed
                     : other;
    }
    const int loser = 1 - winner;
    ClearRows();
    ZhongZhuJueZhan(*contentSl[static_cast<std::size_t>(winner)], *contentSl[static_cast<std::size_t>(loser)]);
    const int first = blessed < 0 ? 0 : blessed;
    SLJueZhan(contentSl[static_cast<std::size_t>(first)], first == winner, contentSl[static_cast<std::size_t>(1 - first)],
              1 - first == winner);
    Eliminate(loser);
    DropEliminated();
    isJueZhan = true;
    // Run although the pop-up is hidden again at once: it lays out the list for the banner and
    // binds the rows written above.
    ShowPopup(*resultPanel);
    resultPanel->SetActive(false);  // the winner of the clash opens it
    fightPanel->SetActive(true);
    fightRole1->Play(ctx_.tweens);
    fightRole2->Play(ctx_.tweens);
}

void KaiTianPanel::SLJueZhan(std::shared_ptr<ShengLing> s1, bool isWin1, std::shared_ptr<ShengLing> s2, bool isWin2) {
    fightRole1->shengling = std::move(s1);
    fightRole1->isWin = isWin1;
    fightRole2->shengling = std::move(s2);
    fightRole2->isWin = isWin2;
}

void KaiTianPanel::ZhongZhuJueZhan(ShengLing& s1, const ShengLing& s2) {
    TongJiData::Add(&TongJi::kaiTianNum);
    TongJiData::SetWinner(s1.name);
    const std::string winner = events::ColouredName(s1);
    shengliBg->SetActive(true);
    shengliTxt->SetText(winner + "与" + events::ColouredName(s2) + "大战，" + winner +
                        "获得胜利，\n成为最强种族，获得天道恩赐");
    const int g = GradeOf(s1);
    // A race of an unknown grade gets no new beings (and the row says 0).
    const std::int64_t born = g > 0 ? 20000 / g : 0;
    const std::string realm = JudgeYunYuJingJie(s1);
    AddRow(winner + "新诞生" + realm + std::to_string(born) + "位");

    const SlInfoData& info = *SlInfoData::instance;
    const int q = events::PickIndex(ctx_.random, info._InfoQiangZhe.size());
    if (q >= 0) {
        const QiangZhe& e = info._InfoQiangZhe[static_cast<std::size_t>(q)];
        AddRow(winner + "诞生强者[" + CloneManager::JudgeLvDecideColor(e.lv, e.name) + "]");
        JudgeExistQiangZhe(s1, q);
    } else {
        Log::Write("强者表为空, 冠军没有获得强者");
    }
    const int m = events::PickIndex(ctx_.random, info._InfoMiFa.size());
    if (m >= 0) {
        const MiFa& e = info._InfoMiFa[static_cast<std::size_t>(m)];
        AddRow(winner + "钻研出秘法[" + CloneManager::JudgeLvDecideColor(e.lv, e.name) + "]");
        JudgeExistMiFa(s1, m);
    } else {
        Log::Write("秘法表为空, 冠军没有获得秘法");
    }
}

// Does more than name the realm: it adds the new beings to it. Grade 4 adds 5000 at place 3, 地仙境.
// Grade 0 adds nothing and returns no name; a grade above 6 would run past kRealmNames.
std::string KaiTianPanel::JudgeYunYuJingJie(ShengLing& sl) {
    const int g = GradeOf(sl);
    if (g == 0) return {};
    const auto realm = static_cast<std::size_t>(g - 1);
    AddToRealm(sl, realm, 20000 / g);
    return CloneManager::JingJieColor(g, kRealmNames[realm]);
}

// An lv of 5 passes 4, and max keeps an lv of 0 from passing -1.
void KaiTianPanel::JudgeExistQiangZhe(ShengLing& sl, int qiangzheIndex) {
    const QiangZhe& e = SlInfoData::instance->_InfoQiangZhe[static_cast<std::size_t>(qiangzheIndex)];
    // The tournament's champion pays back only its grade less one, not the usual power of two.
    GiveGift(sl.ownQiangZhe, e, std::max(std::int64_t{e.lv} - 1, std::int64_t{0}));
}

void KaiTianPanel::JudgeExistMiFa(ShengLing& sl, int mifaIndex) {
    GiveGift(sl.ownMiFa, SlInfoData::instance->_InfoMiFa[static_cast<std::size_t>(mifaIndex)]);
}

void KaiTianPanel::ShowPopup(Node& popup) {
    popup.SetActive(true);
    // The rows fill the pop-up, below the champion's banner when there is one.
    Node& list = *resultPos->Parent();
    const bool banner = shengliBg->ActiveSelf();
    // Both layouts end at the same bottom edge, 60 + 260 = 320 and -30 + 350 = 320. With the
    // banner the list starts at -200, just under the banner's edge at -290 + 75 = -215.
    list.position.y = banner ? 60.0f : -30.0f;
    list.size.y = banner ? 520.0f : 700.0f;
    resultPos->size.y = list.size.y;
    // The rows written this frame are bound now, from the top, so the first drawn frame shows them in place.
    resultList_->SetRows(rows_.size());
    if (Node* frame = popup.Find("Frame"))
        if (auto* bounce = frame->Get<PanelDH>()) bounce->OnShown(ctx_.tweens);
}

// After an ordinary stage it only closes the pop-up, and the surviving cards wait for the next
// one. After the final it empties cards_, which makes OnShown deal afresh, and sets the cooldown
// before SaveAll so that the save includes it.
void KaiTianPanel::ResultPanelBtn() {
    ClearRows();
    resultPanel->SetActive(false);
    if (!isJueZhan) return;
    cards_.clear();
    CardsChanged();
    isJueZhan = false;
    shengliBg->SetActive(false);
    Hide();
    LoginGGData::instance->logindata.kaitianTimer = kCooldown;
    // The champion's gifts and the cooldown are kept at once.
    ctx_.SaveAll();
}

void KaiTianPanel::OnHide() { Hide(); }

}  // namespace td
