/*
 * Runs one materials tab for whichever kind it was given: the row of held amounts, the race cards,
 * the refresh and the free award. The first Show picks the cards, and Tick then drives the
 * cooldown, the amounts and every card in turn. The cooldown state lives in TimerManager and is
 * reached through Limit and Time, so the tab itself holds just the last second it displayed.
 * Awards raise the same CloneManager counts that the cards spend.
 */
#include "resources/TianCaiTab.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/MingZhongInfo.h"
#include "resources/TianCaiPanel.h"
#include "resources/TianCaiPre.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/TimerManager.h"
#include "state/JsonManager.h"

namespace td {
namespace {

// In seconds; it is written back to the timer when a cooldown ends, ready for the next one.
constexpr float kCooldown = 180;

const std::vector<std::shared_ptr<ShengLing>>& Roster() { return JsonManager::instance->allShengLing.ShengLingList; }

}  // namespace

// The kind is kept by reference, so the caller's row must outlive the tab. The root starts hidden
// and waits for Show.
TianCaiTab::TianCaiTab(GameContext& ctx, TianCaiPanel& screen, Node& parent, const TianCaiKind& k) :
    kind(k), ctx_(ctx), screen_(screen) {
    root = &ui::Box(parent, k.panelName, {0, 60}, {680, 1000});
    BuildItems();
    refreshBtn = &ui::TextButton(*root, "refreshBtn", {-190, -262}, {200, 70}, "刷新", 30);
    // Stays off until TickCooldown sees a cooldown run out.
    refreshBtn->interactable = false;
    refreshBtn->AddListener([this] {
        AudioManager::PlayTap();
        RefreshBtn();
    });
    timeTipTxt = &ui::Label(*root, "timeTipTxt", {-190, -208}, {300, 32}, "", 22, palette::kTextDim);
    GGgetBtn = &ui::TextButton(*root, "GGgetBtn", {190, -262}, {200, 70}, "免费领取", 30);
    GGgetBtn->AddListener([this] {
        AudioManager::PlayTap();
        GGBtn();
    });
    downPanelPos = &ui::Box(*root, "downPanelPos", {0, 186}, {660, 680});
    downPanelPos->Add<LayoutGroup>(LayoutKind::Column, 14);
    root->SetActive(false);
}

// Placed here because TianCaiPre is an incomplete type in the header and the card pointers have to
// delete it.
TianCaiTab::~TianCaiTab() = default;

void TianCaiTab::BuildItems() {
    // The materials held, one per grade: amount, name, and the information pop-up on a tap.
    Node& row = ui::Box(*root, "Items", {0, -384}, {660, 150});
    row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    const tables::Six& names = tables::Names(kind.item);
    // The cells are centred from -275 to 275 in steps of 110; a width of 104 leaves 6 between
    // neighbours.
    for (int g = 0; g < 6; ++g) {
        Node& item = ui::Box(row, "JingHuaPre_" + std::to_string(g), {-275.0f + 110.0f * static_cast<float>(g), 0},
                             {104, 140});
        Node& btn = ui::Box(item, "roleBtn", {0, -26}, {70, 70});
        btn.raycastTarget = true;
        btn.Add<Image>(tables::ItemPicture(kind.item, g));
        // The grade is copied into the handler, since the loop variable does not live until the
        // tap.
        btn.Add<Button>().AddListener([this, g] {
            AudioManager::PlayTap();
            const std::string name = CloneManager::JudgeLvDecideColor(g + 1, tables::At(tables::Names(kind.item), g));
            MingZhongInfo::instance->ShowInfo(g, tables::ItemPicture(kind.item, g), name, kind.whatThing, Described(g));
        });
        ui::Label(item, "nameTxt", {0, 24}, {104, 28}, CloneManager::JudgeLvDecideColor(g + 1, names[static_cast<std::size_t>(g)]),
                  20, palette::kText);
        // Pushed in grade order, because Tick uses the position in this list as the grade.
        itemNumTxts.push_back(&ui::Label(item, "numTxt", {0, 52}, {104, 28}, "x0", 22, palette::kGoldPale));
    }
}

std::string TianCaiTab::Described(int g) const {
    switch (kind.type) {
        case TianCaiType::jinghua: return std::string("可助生灵钻研出[") + tables::At(tables::kMiFaLv, g) + "]";
        case TianCaiType::lingzhi: return "投喂生灵后，会诞生新的生灵";
        // The grade counts from 0, so grade 2 promises at most 3 champions.
        case TianCaiType::yihuo: return "磨炼生灵时，最多可诞生" + std::to_string(g + 1) + "位强者";
    }
    return {};
}

// Returns the timer's own flag by reference, so that an assignment such as Limit() = true changes
// the shared state. True means that this kind is waiting for its next refresh.
bool& TianCaiTab::Limit() const {
    TimerManager& t = *TimerManager::instance;
    switch (kind.type) {
        case TianCaiType::jinghua: return t.isJinghuaLimit;
        case TianCaiType::lingzhi: return t.istlingzhiLimit;
        case TianCaiType::yihuo: return t.isyihuoLimit;
    }
    return t.isJinghuaLimit;
}

// The partner of Limit: both switches must pair the same kind with the same timer, or one tab
// would end another's wait.
float& TianCaiTab::Time() const {
    TimerManager& t = *TimerManager::instance;
    switch (kind.type) {
        case TianCaiType::jinghua: return t.jinghuaTime;
        case TianCaiType::lingzhi: return t.lingzhiTime;
        case TianCaiType::yihuo: return t.yihuoTime;
    }
    return t.jinghuaTime;
}

void TianCaiTab::Show() {
    root->SetActive(true);
    if (created_) return;
    // Set on the first showing, so switching between tabs does not draw new races or lose a card's
    // progress.
    created_ = true;
    RefreshPanel();
    refreshBtn->interactable = false;
}

void TianCaiTab::Hide() { root->SetActive(false); }

void TianCaiTab::ClearCards() {
    // The cards keep plain pointers to widgets under these nodes, so the nodes and the card
    // objects have to go together.
    for (const auto& child : downPanelPos->Children()) child->Destroy();
    cards.clear();
}

void TianCaiTab::AddCard(int rosterIndex) {
    // The name uses the size before the push, so the first card is TianCaiPre_0. The card shares
    // ownership of the race with the roster.
    cards.push_back(std::make_unique<TianCaiPre>(ctx_, screen_, *downPanelPos,
                                                 "TianCaiPre_" + std::to_string(cards.size()), kind.type,
                                                 Roster()[static_cast<std::size_t>(rosterIndex)]));
    ++cardCount_;
}

void TianCaiTab::RefreshPanel() {
    if (!cards.empty()) return;
    // With more than three races a random choice is made, which also starts the cooldown. With
    // three or fewer they all fit, so they are added in roster order and no cooldown starts here.
    if (Roster().size() > 3) {
        RefreshBtn();
        return;
    }
    for (std::size_t i = 0; i < Roster().size(); ++i) AddCard(static_cast<int>(i));
}

void TianCaiTab::RefreshBtn() {
    ClearCards();
    shenglingIndex.clear();
    for (std::size_t i = 0; i < Roster().size(); ++i) shenglingIndex.push_back(static_cast<int>(i));
    // Limiting the draws to the roster size keeps the list from running empty inside the loop, so
    // last is never negative.
    const std::size_t draws = std::min<std::size_t>(3, shenglingIndex.size());
    for (std::size_t k = 0; k < draws; ++k) {
        const int last = static_cast<int>(shenglingIndex.size()) - 1;
        const int at = std::clamp(ctx_.random.Range(0, last), 0, last);
        AddCard(shenglingIndex[static_cast<std::size_t>(at)]);
        // Removing the drawn entry prevents the same race from appearing twice. From 0 1 2 3 4,
        // position 1 takes race 1 and leaves 0 2 3 4, so position 1 then takes race 2.
        shenglingIndex.erase(shenglingIndex.begin() + at);
    }
    Limit() = true;
    timeTipTxt->GetNode().SetActive(true);
}

void TianCaiTab::GGBtn() { GetAward(); }

void TianCaiTab::GetAward() {
    std::vector<int>* counts = CloneManager::instance->Counts(kind.type);
    // Grades up to 5 are written below, so a list with fewer than six places is refused before
    // anything is drawn.
    if (!counts || counts->size() < 6) return;
    const int count = ctx_.random.Range(2, 4);
    const int t = std::clamp(CloneManager::instance->shijieType, 0, 5);
    for (int i = 0; i < count; ++i) {
        // The world type caps the awarded grade just as it caps the grade a card asks for. Each
        // unit is drawn separately and gets its own line, even when a grade repeats.
        const int grade = std::clamp(ctx_.random.Range(0, t), 0, 5);
        ++(*counts)[static_cast<std::size_t>(grade)];
        screen_.AddResultLine(CloneManager::JudgeLvDecideColor(grade + 1, tables::At(tables::Names(kind.item), grade)) +
                              " +1");
    }
    screen_.getResultPanel->SetActive(true);
}

void TianCaiTab::TickCooldown() {
    if (!Limit()) return;
    refreshBtn->interactable = false;
    const float left = Time();
    if (left > 0) {
        timeTipTxt->GetNode().SetActive(true);
        const int seconds = static_cast<int>(left);
        // The fraction is cut off, so 59.8 and 59.1 both show 59 and the text is built once per
        // whole second.
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            timeTipTxt->SetText(UIManagers::UpdateTime(seconds) + "可再次刷新");
        }
        return;
    }
    // No running cooldown shows -1, so the next one is sure to write its first text.
    shownSeconds_ = -1;
    refreshBtn->interactable = true;
    timeTipTxt->GetNode().SetActive(false);
    // The time is refilled at the end of a wait, which lets RefreshBtn start the next one by
    // setting the flag alone.
    Time() = kCooldown;
    Limit() = false;
}

void TianCaiTab::Tick(float dt) {
    TickCooldown();
    const std::vector<int>* counts = CloneManager::instance->Counts(kind.type);
    for (std::size_t g = 0; g < itemNumTxts.size(); ++g) {
        const int held = counts && g < counts->size() ? (*counts)[g] : 0;
        // The remembered amounts start at -1, so the first pass writes every label, even for a
        // count of 0.
        if (held == shownHeld_[g]) continue;
        shownHeld_[g] = held;
        std::string shown = "x";
        shown += std::to_string(held);
        itemNumTxts[g]->SetText(shown);
    }
    for (auto& card : cards) card->Info(dt);
}

}  // namespace td
