/*
 * Picks one next milestone and writes it as a tappable line. Refresh takes a snapshot with Current
 * and, when it differs from the last one, passes it to Choose and rewrites the strip. Choose
 * depends on the snapshot alone, so the same state gives the same goal. Build must run before
 * Refresh, which uses the strip and label it creates.
 */
#include "shell/GoalLine.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/AllData.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// The world levels at which a tier begins, and the tier's name.
struct Tier {
    int level;
    const char* name;
};
// Must stay in ascending order: Choose takes the first tier above the level and treats entry 0 as
// the earliest.
constexpr Tier kTiers[] = {{10, "中世界"}, {25, "大世界"}, {45, "小千世界"}, {70, "中千世界"}, {100, "大千世界"}};

// A large number as the top bar shows it, without a ".0" before the unit: 10万, 1.1万.
std::string Short(std::int64_t n) {
    std::string s = UIManagers::FormatWan(n, false);
    if (const std::size_t dot = s.find(".0"); dot != std::string::npos) s.erase(dot, 2);
    return s;
}

std::string Progress(const std::string& done, const std::string& of) { return " (" + done + "/" + of + ")"; }

GoalLine::Goal Power(const GoalLine::State& s) {
    return {"战力达到" + Short(s.requestZl) + "，迎战天魔" + Progress(Short(s.zhanLi), Short(s.requestZl)),
            PanelId::TianCai};
}

// At level 7 with the first tier this reads 世界等级10，晋升中世界 (7/10).
GoalLine::Goal NextTier(const GoalLine::State& s, const Tier& t) {
    return {"世界等级" + std::to_string(t.level) + "，晋升" + t.name +
                Progress(std::to_string(s.level), std::to_string(t.level)),
            PanelId::ShiJie};
}

}  // namespace

// Earlier tests win. With 4 races, level 12, enough power and the tournament open but unfought,
// the tournament comes first; after one is fought the goal is level 25, shown as (12/25).
GoalLine::Goal GoalLine::Choose(const State& s) {
    if (!s.shown) return {};
    if (s.races < 4)
        return {"培育4个种族，开启开天之战" + Progress(std::to_string(s.races), "4"), PanelId::YunYu};
    const bool weak = s.zhanLi < s.requestZl;
    // Lack of power outranks the first tier and the tournament while the task is open; otherwise
    // it waits for the second test below.
    if (s.taskOpen && weak) return Power(s);
    if (s.level < kTiers[0].level) return NextTier(s, kTiers[0]);
    if (s.kaiTianOpen && s.tournaments == 0) return {"进行一场开天之战" + Progress("0", "1"), PanelId::KaiTian};
    if (weak) return Power(s);
    for (const Tier& t : kTiers)
        if (s.level < t.level) return NextTier(s, t);
    return {"提升世界等级至" + std::to_string(s.level + 1), PanelId::ShiJie};
}

GoalLine::State GoalLine::Current() {
    State s;
    const LoginGGData* login = LoginGGData::instance;
    const bool loaded = AllData::instance && AllData::instance->dataLoaded && JsonManager::instance &&
                        JsonManager::instance->rosterLoaded && login && login->loaded;
    // The default state has shown false, which Choose turns into an empty goal. Testing loaded
    // first keeps login from being read while null.
    if (!loaded || login->logindata.frist == 0 || !UIManagers::instance) return s;
    const UIManagers& ui = *UIManagers::instance;
    s.shown = true;
    s.races = static_cast<int>(JsonManager::instance->allShengLing.ShengLingList.size());
    s.level = ui.level;
    s.zhanLi = ui.zhanLi;
    s.requestZl = ParseDecimal(login->logindata.requestZl);
    s.taskOpen = login->logindata.isOpenRw;
    s.kaiTianOpen = login->logindata.isOpenKaiTian;
    s.tournaments = TongJiData::instance ? TongJiData::instance->tongji.kaiTianNum : 0;
    return s;
}

void GoalLine::Build(Node& parent, std::function<void(PanelId)> open) {
    // A strip under the world's name, between the side columns and clear of the guide's signs, so it covers
    // neither the world nor a button.
    Node& strip = ui::Box(parent, "Goal", {0, 150}, {440, 46});
    strip.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070c24, 210), palette::kGold, ""});
    goalTxt = &ui::Label(strip, "goalTxt", {0, 0}, {430, 46}, "", 22, palette::kGoldPale);
    Node& tap = goalTxt->GetNode();
    tap.raycastTarget = true;
    tap.Add<Button>().AddListener([this, open = std::move(open)] {
        // Reads goal_ at tap time, so one listener serves later goals too; it captures this, so
        // the GoalLine must outlive the button.
        if (!goal_.text.empty()) open(goal_.target);
    });
    strip.SetActive(false);
    strip_ = &strip;
}

void GoalLine::Refresh() {
    const State now = Current();
    // written_ lets the first call through even when the state equals the default shownFor_.
    if (written_ && now == shownFor_) return;
    written_ = true;
    shownFor_ = now;
    goal_ = Choose(now);
    strip_->SetActive(!goal_.text.empty());
    goalTxt->SetText(goal_.text.empty() ? std::string() : "目标：" + goal_.text + " ▶");
}

}  // namespace td
