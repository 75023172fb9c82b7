/*
 * Runs a world event in two halves: ProduceEvent draws a kind, announces it and lays out its
 * cards, and CarryOutEvent later settles it. Between the two, eventNum, randomIndex and the cards
 * under pos carry the state, so the outcome must be worked out before pos is cleared. Kinds 1, 2,
 * 6 and 7 are disasters that strike the races on unprotected cards, 3 hands one race an object, 4
 * and 5 answer a prayer with gifts, and 8 to 10 are wars between two races. Widgets may still be
 * null, in which case their part is skipped.
 */
#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "shell/Gifts.h"
#include "shell/UIManagers.h"
#include "sim/EventType2.h"
#include "sim/EventType3.h"
#include "sim/EventWidgets.h"
#include "sim/GameManagers.h"
#include "sim/RandomRolePre.h"
#include "state/JsonManager.h"
#include "state/SlInfoData.h"

namespace td {
namespace {

constexpr const char* kNoEvent = "暂无事件发生";
constexpr const char* kDisasterCrisis = "以下生灵有大危机";

// Returns the live list, not a copy, and needs JsonManager::instance to exist already.
std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }

// Both halves of an event test this same set: these kinds get RandomRolePre cards and are settled
// by EventTimeOver. A kind added here also needs its own text in DisasterText.
bool IsDisaster(int kind) { return kind == 1 || kind == 2 || kind == 6 || kind == 7; }

// Kind 7 falls to the default branch, so call this only for a kind that passed IsDisaster.
const char* DisasterText(int kind) {
    switch (kind) {
    case 1: return "巨大海啸即将到来";
    case 2: return "地震即将到来";
    case 6: return "即将诞生超级飓风";
    default: return "域外小波天魔入侵";
    }
}

// A text set while its widget is null is dropped, not kept for when the screen is built.
void SetText(Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

// Gives a catalogue entry to a race's list of that kind (or pays origin for one it owns); a new entry raises its
// combat power at once.
template <class Row>
void GiveEntry(std::vector<Row>& owned, const Row& entry) {
    if (GiveGift(owned, entry)) UIManagers::instance->RefreshShengLingZhanLi();
}

// Rejects the -1 that stands for "no pick" as well as an index past the end, so callers can pass a
// drawn or remembered index unchecked.
template <class Row>
bool Valid(const std::vector<Row>& list, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

}  // namespace

void GameManagers::ProduceEvent() {
    auto& roster = Roster();
    // With fewer than three races the upper bound of 7 keeps the war kinds 8 to 10 out of the
    // draw.
    eventNum = ctx_.random.Range(1, roster.size() < 3 ? 7 : 10);
    if (crisistBg) crisistBg->SetActive(true);

    if (IsDisaster(eventNum)) {
        SetText(titleTipTxt, DisasterText(eventNum));
        SetText(titleTxt, DisasterText(eventNum));
        SetText(crisistTxt, kDisasterCrisis);
        ShowEvent();
        RandomShengLing(ctx_.random.Range(1, 3));
    } else if (eventNum == 3) {
        SetText(titleTipTxt, "先天奇物诞生，种族争夺奇物");
        SetText(titleTxt, "先天奇物诞生，种族争夺奇物");
        SetText(crisistTxt, "各族正在争夺奇物");
        ShowEvent();
    } else if (eventNum == 4 || eventNum == 5) {
        const int index = events::PickIndex(ctx_.random, roster.size());
        if (index < 0) {
            // Nobody to pray: the event passes without a word, and without gifts at its end.
            randomIndex = -1;
            if (crisistBg) crisistBg->SetActive(false);
            return;
        }
        // Kinds 4 and 5 differ only in the title below; both are settled by the same gifts.
        std::shared_ptr<ShengLing> sl = roster[static_cast<std::size_t>(index)];
        const std::string race = events::ColouredName(*sl);
        SetText(titleTipTxt, race + "正在祈愿上天祝福");
        SetText(titleTxt, race + (eventNum == 4 ? "以精血，命数祈愿上天祝福" : "献祭了自身族群祈求上苍的庇护"));
        SetText(crisistTxt, "祈愿天道恩赐");
        ShowEvent();
        ShengLingQiDao(sl);
    } else if (eventNum >= 8 && eventNum <= 10) {
        auto [a, b] = RandomTwoShengLing();
        // eventNum keeps its war kind here, so CarryOutEvent will still call JudgeFightResult,
        // which returns without a battle because it finds no two cards.
        if (!a || !b) {
            if (crisistBg) crisistBg->SetActive(false);
            return;
        }
        const std::string pair = events::ColouredName(*a) + "和" + events::ColouredName(*b);
        SetText(titleTipTxt, pair + "爆发大战");
        SetText(titleTxt, pair + (eventNum == 8 ? "争夺生存空间，爆发大战" : "结为世仇，爆发大战"));
        SetText(crisistTxt, "两族即将大战");
        ShowEvent();
        CloneFightShengLing(a, b);
    }

    // The early returns above skip this, so the dot is not lit for an event that could not start.
    if (randomRedImg) randomRedImg->SetActive(true);
}

// Draws races without repeats by removing each picked position from a list of candidates. With
// five races and num 2, a pick of 3 takes race 3 and leaves 0, 1, 2, 4; a second pick of 3 then
// takes race 4.
void GameManagers::RandomShengLing(int num) {
    auto& roster = Roster();
    std::vector<std::size_t> candidates(roster.size());
    std::iota(candidates.begin(), candidates.end(), std::size_t{0});
    // A negative num is raised to 0 before the cast, which would otherwise turn it into a huge
    // count. The cap at the roster size means candidates is never empty when a pick is made.
    const std::size_t cards = std::min(static_cast<std::size_t>(std::max(num, 0)), roster.size());
    for (std::size_t i = 0; i < cards; ++i) {
        const int pick = events::PickIndex(ctx_.random, candidates.size());
        const auto at = candidates.begin() + pick;
        CloneRandomEventPre(roster[*at]);
        candidates.erase(at);
    }
}

void GameManagers::CloneRandomEventPre(const std::shared_ptr<ShengLing>& sl) {
    if (!pos || !sl) return;
    RandomRolePre::Create(*pos, sl, ctx_.random);
}

// Records the praying race as a roster position, which EventThree uses at the end of the event.
// The position is stored even when pos is null, so the gifts do not depend on the events screen.
void GameManagers::ShengLingQiDao(const std::shared_ptr<ShengLing>& sl) {
    events::ClearChildren(pos);
    if (!sl) return;
    const auto& roster = Roster();
    const auto it = std::find(roster.begin(), roster.end(), sl);
    randomIndex = it == roster.end() ? -1 : static_cast<int>(it - roster.begin());
    if (pos) EventType2::Create(*pos, sl);
}

// Leaves the first race out of the second draw, so no roster entry is matched with itself. With
// four races and a first pick of 1, the others are 0, 2, 3, and a second pick of 2 gives race 3.
// Fewer than two races give a pair of nulls.
std::pair<std::shared_ptr<ShengLing>, std::shared_ptr<ShengLing>> GameManagers::RandomTwoShengLing() {
    const auto& roster = Roster();
    if (roster.size() < 2) return {};
    const std::size_t a = static_cast<std::size_t>(events::PickIndex(ctx_.random, roster.size()));
    std::vector<std::shared_ptr<ShengLing>> others;
    others.reserve(roster.size() - 1);
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (i != a) others.push_back(roster[i]);
    const std::size_t b = static_cast<std::size_t>(events::PickIndex(ctx_.random, others.size()));
    return {roster[a], others[b]};
}

// Creation order matters: JudgeFightResult takes the first card as race A and the second as race
// B, and a tie in power goes to the second.
void GameManagers::CloneFightShengLing(const std::shared_ptr<ShengLing>& s1, const std::shared_ptr<ShengLing>& s2) {
    events::ClearChildren(pos);
    if (!pos || !s1 || !s2) return;
    EventType3::Create(*pos, s1);
    EventType3::Create(*pos, s2);
}

// Makes three independent draws, one from each catalogue, for the race at randomIndex. An empty
// catalogue is passed over without affecting the others, and a null resultPos loses only the rows,
// not the gifts.
void GameManagers::EventThree() {
    events::ClearChildren(resultPos);
    const auto& roster = Roster();
    if (!Valid(roster, randomIndex)) return;
    const std::shared_ptr<ShengLing> sl = roster[static_cast<std::size_t>(randomIndex)];
    const std::string race = events::ColouredName(*sl);
    const SlInfoData& info = *SlInfoData::instance;
    auto row = [this](const std::string& text) {
        if (resultPos) events::AddTextRow(*resultPos, "TxtPre", text);
    };
    // Each row is written before its gift is given, so it names the entry even when the race already owns it.
    const int q = events::PickIndex(ctx_.random, info._InfoQiangZhe.size());
    if (q >= 0) {
        const QiangZhe& e = info._InfoQiangZhe[static_cast<std::size_t>(q)];
        row(race + "诞生强者[" + CloneManager::JudgeLvDecideColor(e.lv, e.name) + "]");
        JudgeExistQiangZhe(randomIndex, q);
    }
    const int m = events::PickIndex(ctx_.random, info._InfoMiFa.size());
    if (m >= 0) {
        const MiFa& e = info._InfoMiFa[static_cast<std::size_t>(m)];
        row(race + "钻研出秘法[" + CloneManager::JudgeLvDecideColor(e.lv, e.name) + "]");
        JudgeExistMiFa(randomIndex, m);
    }
    const int w = events::PickIndex(ctx_.random, info._InfoQiwu.size());
    if (w >= 0) {
        const QiWu& e = info._InfoQiwu[static_cast<std::size_t>(w)];
        row(race + "获得了[" + CloneManager::JudgeLvDecideColor(e.lv, e.name) + "]");
        JudgeExistQiWu(randomIndex, w);
    }
}

// The first index is a roster position and the second a catalogue position; if either is out of
// range, nothing is given.
void GameManagers::JudgeExistQiangZhe(int shenglingIndex, int qiangzheIndex) {
    const auto& roster = Roster();
    const auto& table = SlInfoData::instance->_InfoQiangZhe;
    if (!Valid(roster, shenglingIndex) || !Valid(table, qiangzheIndex)) return;
    GiveEntry(roster[static_cast<std::size_t>(shenglingIndex)]->ownQiangZhe, table[static_cast<std::size_t>(qiangzheIndex)]);
}

void GameManagers::JudgeExistMiFa(int shenglingIndex, int mifaIndex) {
    const auto& roster = Roster();
    const auto& table = SlInfoData::instance->_InfoMiFa;
    if (!Valid(roster, shenglingIndex) || !Valid(table, mifaIndex)) return;
    GiveEntry(roster[static_cast<std::size_t>(shenglingIndex)]->ownMiFa, table[static_cast<std::size_t>(mifaIndex)]);
}

void GameManagers::JudgeExistQiWu(int shenglingIndex, int qiwuIndex) {
    const auto& roster = Roster();
    const auto& table = SlInfoData::instance->_InfoQiwu;
    if (!Valid(roster, shenglingIndex) || !Valid(table, qiwuIndex)) return;
    GiveEntry(roster[static_cast<std::size_t>(shenglingIndex)]->ownQiWu, table[static_cast<std::size_t>(qiwuIndex)]);
}

void GameManagers::EventTimeOver() {
    if (pos) {
        for (const auto& child : pos->Children()) {
            // A card already marked for destruction can still be among the children; without this
            // test its race would be struck as well.
            if (child->PendingDestroy()) continue;
            if (auto* card = child->Get<RandomRolePre>())
                if (!card->isBihu) card->ShengLingDead(card->deadPro);
        }
    }
    SetText(titleTxt, kNoEvent);
    // Runs after the whole loop, so the refreshed power reflects the losses from every card.
    UIManagers::instance->RefreshShengLingZhanLi();
}

void GameManagers::CarryOutEvent() {
    if (IsDisaster(eventNum)) {
        EventTimeOver();
    } else if (eventNum == 3) {
        const auto& roster = Roster();
        const auto& objects = SlInfoData::instance->_InfoQiwu;
        // No race is chosen when the object event starts; the winner is drawn only now, at its
        // end, and announced with a second banner.
        const int race = events::PickIndex(ctx_.random, roster.size());
        const int object = events::PickIndex(ctx_.random, objects.size());
        if (race >= 0 && object >= 0) {
            const QiWu& w = objects[static_cast<std::size_t>(object)];
            const std::string banner = events::ColouredName(*roster[static_cast<std::size_t>(race)]) + "获得了[" +
                                       CloneManager::JudgeLvDecideColor(w.lv, w.name) + "]";
            JudgeExistQiWu(race, object);
            SetText(titleTipTxt, banner);
            ShowEvent();
        }
    } else if (eventNum == 4 || eventNum == 5) {
        // Whether or not the player bestowed, the prayer is answered at the end; the result panel stays shut.
        EventThree();
    } else if (eventNum >= 8 && eventNum <= 10) {
        JudgeFightResult();
    }
    // Must come after the branches above, because EventTimeOver and JudgeFightResult read the
    // cards held here.
    events::ClearChildren(pos);
    if (crisistBg) crisistBg->SetActive(false);
    SetText(titleTxt, kNoEvent);
}

}  // namespace td
