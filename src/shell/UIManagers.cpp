/*
 * Holds the live totals and turns them into what the screens show. Saved values enter through a
 * hook given to the data manager, and the update recomputes race totals as further saves arrive.
 * Totals flow one way: realm head-counts give each race's power and count, stored as decimal text,
 * and those texts are summed into the overall figures. Beside this it runs the shared tip, routes
 * tapped phenomena to their pop-ups, switches race pages and formats numbers. The JSON and clone
 * managers must exist before Start, which reads both unchecked.
 */
#include "shell/UIManagers.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "engine/Utf8.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

namespace td {

UIManagers::UIManagers(GameContext& ctx) :
    xingQiuImgList{Picture{Shape::Planet, Color::Rgb(0xa0523a), Color::Rgb(0x5a3a30), ""},
                   Picture{Shape::Planet, Color::Rgb(0x7a6a9a), Color::Rgb(0xd8c8ff), ""},
                   Picture{Shape::Planet, Color::Rgb(0x3f9ae0), Color::Rgb(0x9fffd0), ""}},
    ctx_(ctx) {}

void UIManagers::Start() {
    if (AllData* all = AllData::instance) {
        all->applyPlayer = [this](const Data& d) { ApplyPlayerRecord(d); };
        all->liveLevel = [this] { return level; };
    }
    b = true;
    // Repair comes before the totals, so that a negative head-count is not summed into a race's
    // power.
    RefreshSlJJNum();
    CloseShengLingSystem();
    RefreshShengLingZhanLi();
    ctx_.scene.OnRefusedTap([this](const std::string& reason) { AnswerRefusedTap(reason); });
}

void UIManagers::Update(float) {
    const JsonManager* races = JsonManager::instance;
    const AllData* all = AllData::instance;
    if (!races || !all || !races->rosterLoaded) return;
    // One bit for each save: roster plus player record gives 3, and the inventory coming in later
    // makes it 7. The changed value reruns the repair and totals once, not every frame.
    const int loads = 1 | (all->dataLoaded ? 2 : 0) | (all->inventoryLoaded ? 4 : 0);
    if (loads == loadsSeen_) return;
    loadsSeen_ = loads;
    RefreshSlJJNum();
    RefreshShengLingZhanLi();
}

void UIManagers::AnswerRefusedTap(const std::string& reason) {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    if (!reason.empty()) TipShow(reason);
}

void UIManagers::ApplyPlayerRecord(const Data& d) {
    purse.Set(Currency::LingQi, ParseDecimal(d.LingQi));
    // Stands in until the next recount, which replaces it with the sum over the races.
    zhanLi = ParseDecimal(d.ZhanLi);
    liangJie = d.LiangJie;
    purse.Set(Currency::YiZhi, d.Worlds);
    purse.Set(Currency::BenYuan, ParseDecimal(d.BenYuan));
    level = d.LeveL;
    zhibao = d.ZhiBaoSum;
    kongjian = d.KongJian;
}

// Power is a weighted head-count raised by a percentage. Realm slot k weighs 2^k, and p adds up
// the percent from the owned lists, the assigned treasure and the law bonus. Head-counts 5, 3, 1
// give base 5 + 6 + 4 = 15 and count 9; with p = 40 the power is 15 + 15 * 40 / 100 = 21. The
// division drops fractions.
void UIManagers::RefreshShengLingZhanLi() {
    const std::vector<int>& laws = CloneManager::instance->fazheLv;
    // A law list too short to have entry 1 simply gives no bonus.
    const std::int64_t lawBonus = laws.size() > 1 ? static_cast<std::int64_t>(laws[1]) * 10 : 0;
    for (auto& race : JsonManager::instance->allShengLing.ShengLingList) {
        std::int64_t p = 0;
        for (const auto& r : race->ownQiangZhe) p += r.effect;
        for (const auto& r : race->ownQiWu) p += r.effect;
        for (const auto& r : race->ownMiFa) p += r.effect;
        for (const auto& r : race->ownXueMai) p += r.effect;
        if (race->fuzeZhiBao) p += race->fuzeZhiBao->lv + static_cast<std::int64_t>(race->fuzeZhiBao->level) * 10;
        p += lawBonus;
        std::int64_t base = 0;
        std::int64_t count = 0;
        for (std::size_t k = 0; k < race->jingJieNums.size() && k < 8; ++k) {
            std::int64_t n = ParseDecimal(race->jingJieNums[k]);
            base = WrapAdd(base, WrapMul(n, std::int64_t{1} << k));
            count = WrapAdd(count, n);
        }
        race->AllZhanLi = ToDecimal(WrapAdd(base, WrapMul(base, p) / 100));
        race->AllSum = ToDecimal(count);
    }
    ReFreshAllShengLingSum();
}

// Sums the texts each race already holds, so after a change in head-counts or bonuses
// RefreshShengLingZhanLi has to run instead, which ends here.
void UIManagers::ReFreshAllShengLingSum() {
    allSum = 0;
    zhanLi = 0;
    for (const auto& race : JsonManager::instance->allShengLing.ShengLingList) {
        allSum = WrapAdd(allSum, ParseDecimal(race->AllSum));
        zhanLi = WrapAdd(zhanLi, ParseDecimal(race->AllZhanLi));
    }
}

void UIManagers::RefreshSlJJNum() {
    for (auto& race : JsonManager::instance->allShengLing.ShengLingList)
        for (auto& count : race->jingJieNums)
            if (ParseDecimal(count) < 0) count.assign(1, '0');
}

// The label has to stay the first child, because TipShow finds it by position.
void UIManagers::BuildTip(Node& overlay) {
    Node& tip = overlay.AddChild("TextTip");
    tip.position = {0, 120, 0};
    tip.size = {560, 84};
    tip.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x101a3e, 235), palette::kGold, ""});
    Node& label = tip.AddChild("Text");
    label.size = {540, 84};
    label.Add<Text>("", 30, palette::kGoldPale);
    tip.SetActive(false);
    TextTip = &tip;
}

// Does nothing until BuildTip has made the widget.
void UIManagers::TipShow(const std::string& text) {
    if (!TextTip) return;
    Node& tip = *TextTip;
    // A new tip replaces the one on screen, so each stays readable for its full two seconds.
    ctx_.tweens.Kill(tipTween_);
    // A tip stopped halfway through its shrink is still squashed, hence the scale reset before the
    // new text shows.
    tip.SetActive(true);
    tip.scale = {1, 1, 1};
    if (Node* label = tip.ChildAt(0))
        if (auto* t = label->Get<Text>()) t->SetText(text);
    tipTween_ = ctx_.tweens.ScaleY(tip, 0, 1).SetDelay(1).OnComplete([&tip] { tip.SetActive(false); }).Id();
}

// Fills the picture list on first use, four names a grade: index 5 is the second name of grade 2.
// While the table does not hold exactly six rows, or one of the grades 1 to 6 is missing, the list
// stays empty; callers get the plain emblem and the next call tries again.
const Picture& UIManagers::RaceImage(int picNumber) {
    static const Picture kUnknown{Shape::Disc, palette::kTextDim, palette::kNightDeep, ""};
    if (allimage.empty()) {
        // Built once the race table has loaded; its row order is the picture order.
        static constexpr Color kGrade[] = {Color::Rgb(0xFFFFFF), Color::Rgb(0x00FF00), Color::Rgb(0x00C8FF),
                                           Color::Rgb(0xC200CD), Color::Rgb(0xFFC700), Color::Rgb(0xFF5B00)};
        const auto& table = CSVTest::instance->_InfoZhongZhu;
        for (int g = 1; g <= 6 && table.Size() == 6; ++g) {
            const ZhongZhu* row = table.Find(std::to_string(g));
            if (!row) {
                allimage.clear();
                break;
            }
            for (const std::string* name : {&row->name1, &row->name2, &row->name3, &row->name4})
                allimage.push_back(Picture{Shape::Disc, kGrade[g - 1], palette::kNightDeep, std::string(utf8::First(*name))});
        }
    }
    if (picNumber < 0 || static_cast<std::size_t>(picNumber) >= allimage.size()) return kUnknown;
    return allimage[static_cast<std::size_t>(picNumber)];
}

void UIManagers::ShowTips(World world) {
    std::size_t picture = 0;
    switch (world) {
    case World::ShanDian:
        if (otherpanel[1]) otherpanel[1]->Show();
        return;
    case World::XuanWo:
        if (tansuoPanel) tansuoPanel->Show();
        return;
    case World::PoWorld:
        names = "破碎星球";
        picture = 0;
        break;
    case World::GoddWorld:
        names = "完整星球";
        picture = 2;
        break;
    }
    // The chance is kept in tenths: randonNum 2 reads 20%.
    dess = "成功概率为" + std::to_string(randonNum * 10) + "%";
    btnTxt = "免费吞噬";
    btn_look = "强制吞噬";
    static const Picture kNoPicture{};
    const Picture& img = picture < xingQiuImgList.size() ? xingQiuImgList[picture] : kNoPicture;
    ShowWorld(world, names, dess, img, btnTxt, btn_look);
}

void UIManagers::ShowWorld(World world, const std::string& name, const std::string& des, const Picture& img,
                           const std::string& btnText, const std::string& lookTxt) {
    if (otherpanel[0]) otherpanel[0]->Show();
    if (otherWorld) otherWorld->SetWorld(world, name, des, img, btnText, lookTxt);
}

// Closing every page first leaves at most one of them open; an index outside the list, or an empty
// slot, leaves all closed.
void UIManagers::OpenShengLingSystem(int i) {
    CloseShengLingSystem();
    if (i >= 0 && static_cast<std::size_t>(i) < AllShengLingPanel.size() && AllShengLingPanel[i])
        AllShengLingPanel[i]->SetActive(true);
}

void UIManagers::CloseShengLingSystem() {
    for (Node* page : AllShengLingPanel)
        if (page) page->SetActive(false);
}

// Takes the largest unit that fits and cuts, never rounds, to one decimal: 123456789 is 1 whole 亿
// with next digit 2, so "1.2亿", and 19999 is "1.9万". Anything below 10000, negatives included, is
// printed in full.
std::string UIManagers::FormatWan(std::int64_t n, bool capped) {
    struct Unit {
        std::int64_t size;
        const char* name;
    };
    static constexpr Unit kUnits[] = {{10000000000000000, "万兆"},
                                      {1000000000000, "兆"},
                                      {100000000, "亿"},
                                      {10000, "万"}};
    if (n < 10000) return std::to_string(n);
    for (const Unit& u : kUnits) {
        if (n < u.size) continue;
        std::int64_t whole = n / u.size;
        std::int64_t digit = (n / (u.size / 10)) % 10;
        // Only the top unit differs when capped. 2.56e17 gives w = 256000, so whole 25 and digit
        // 6, the same as uncapped; the largest 64-bit value would read 922.3万兆 without the cap.
        if (capped && u.size == kUnits[0].size) {
            // Counted in 兆, then in 万 of those; everything from 1.01e18 on reads 100.0万兆.
            std::int64_t w = n < 1010000000000000000 ? n / 1000000000000 : 1000000;
            whole = w / 10000;
            digit = (w / 1000) % 10;
        }
        return std::to_string(whole) + "." + std::to_string(digit) + u.name;
    }
    return std::to_string(n);
}

void UIManagers::ExchangeWan(Text& showTxt, std::int64_t num, std::int64_t, std::int64_t, std::int64_t,
                             const std::string& str) {
    showTxt.SetText(FormatWan(num, true) + str);
}

std::string UIManagers::ExchangeReturnWan(std::int64_t num, std::int64_t, std::int64_t, std::int64_t) {
    return FormatWan(num, false);
}

// Expects a value already in percent, not a fraction: 2.346 becomes 234.6, rounds to 235 and reads
// "2.35%". Trailing zeros are dropped, so 1.5 reads "1.5%".
std::string UIManagers::FormatPercent(float num) {
    float v = num * 100.0f;
    float rounded = std::nearbyint(v);  // ties go to the even neighbour in the default rounding mode
    float shown = rounded / 100.0f;
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, shown, std::chars_format::general, 7);
    std::string text = ec == std::errc{} ? std::string(buf, end) : std::string("0");
    // A tiny negative such as -0.001 rounds to minus zero, which would otherwise show its sign.
    if (text == "-0") text = "0";
    return text + "%";
}

void UIManagers::ExchangePrecent(Text& showTxt, float num) { showTxt.SetText(FormatPercent(num)); }

// Minutes never roll over into hours: 75 reads "01:15", 605 "10:05" and 3700 "61:40". Expects zero
// or more seconds.
std::string UIManagers::UpdateTime(int inputTime) {
    int minutes = inputTime / 60;
    int seconds = inputTime - minutes * 60;
    std::string m = std::to_string(minutes);
    if (inputTime < 600) m.insert(0, 1, '0');
    std::string s = std::to_string(seconds);
    if (seconds <= 9) s.insert(0, 1, '0');
    return m + ":" + s;
}

}  // namespace td
