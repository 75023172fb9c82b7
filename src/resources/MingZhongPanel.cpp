/*
 * Lists the life seeds held by CloneManager, lets the player mark some and spends the marked ones
 * on random races. A placement creates one TouFangPanel per seed and applies it at once; Tick then
 * fills the bar and opens the results area. The seeds live in CloneManager's `ownMingZhong`, with
 * the marked ones repeated in `desMingZhong`, and this panel keeps only the ids it last drew, so
 * that Tick can tell when the list must be rebuilt. Leaving goes through OnHide, which also saves.
 */
#include "resources/MingZhongPanel.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "resources/CloneManager.h"
#include "resources/MingZhongInfo.h"
#include "resources/TouFangPanel.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"

namespace td {
namespace {

constexpr float kFillSeconds = 3;
constexpr std::size_t kSeedsPerRow = 6;

// Dereferences the CloneManager instance, so callers that may run without one test it first, as
// RebuildEntries and Tick do.
std::vector<MingZhongEntry>& Seeds() { return CloneManager::instance->ownMingZhong; }

}  // namespace

MingZhongPanel::MingZhongPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "MingZhongPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {680, 1000});
    ui::PopupTitle(frame, "命种");
    countTxt = &ui::Label(frame, "countTxt", {0, -380}, {600, 36}, "", 24, palette::kTextDim);
    Node& listBg = ui::Box(frame, "ListBg", {0, -40}, {630, 600});
    listBg.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    // Rows of six; three rows hold the eighteen a player can collect, a damaged save with more scrolls.
    Node& list = ui::Box(frame, "contentPos", {0, -40}, {620, 590});
    contentPos = &ScrollList::Make(list, 4);
    emptyTxt = &ui::Label(frame, "emptyTxt", {0, -40}, {560, 80}, "暂无命种\n命种会从天地间飘向世界，收集后可投放", 26,
                          palette::kTextDim);
    ui::Label(frame, "Hint", {0, 300}, {600, 36}, "选择命种后投放天道世界，引起生灵争夺", 24, palette::kTextDim);
    touFangBtn = &ui::TextButton(frame, "touFangBtn", {0, 380}, {260, 84}, "投放", 34);
    // Nothing is selected at the start; SetSelected turns the button on with the first mark and
    // off with the last.
    touFangBtn->interactable = false;
    touFangBtn->AddListener([this] { TouFangBtn(); });
    // Bound to OnHide and not to Hide, because a plain Hide would skip the recomputed powers and
    // the save.
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });

    // The progress of a placement: covers the screen for three seconds.
    fillPanel = &ui::Blocker(Root(), "fillPanel");
    Node& bar = ui::Box(*fillPanel, "Bar", {0, 0}, {560, 150});
    bar.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a), palette::kGold, ""});
    ui::Label(bar, "fillTipTxt", {0, -34}, {520, 40}, "命种投放中，众生争夺……", 28, palette::kGoldPale);
    ui::Picture(bar, "FillBack", {0, 30}, {480, 30}, Picture{Shape::RoundRect, Color::Rgb(0x0a1230), palette::kGold, ""});
    fillImg = &ui::Picture(bar, "fillImg", {0, 30}, {470, 22}, Picture{Shape::RoundRect, palette::kJade, palette::kGoldPale, ""});
    fillImg->fillMethod = FillMethod::Horizontal;
    fillImg->fillAmount = 0;
    fillPanel->SetActive(false);

    touFangPos = &ui::Blocker(Root(), "touFangPos");
    touFangPos->SetActive(false);
}

// Defined here because the header only declares TouFangPanel, and destroying the unique_ptrs in
// `results` needs the complete type.
MingZhongPanel::~MingZhongPanel() = default;

void MingZhongPanel::OnShown() {
    // CloneTouFangPanel has already applied these seeds, so only the cards are lost here, not
    // their effects.
    for (auto& r : results) r->QuitBtn();
    results.clear();
    touFangPos->SetActive(false);
    RebuildEntries();
}

// The row list is cleared along with the nodes, since BuildEntry adds to rows_.back(). With 8
// seeds the last loop puts spacers at places 8 to 11; with 0 or 12 it adds none, so it does not
// reach for a row when there are no seeds.
void MingZhongPanel::RebuildEntries() {
    for (const auto& child : contentPos->Children()) child->Destroy();
    rows_.clear();
    shownIds_.clear();
    if (!CloneManager::instance) return;
    for (std::size_t i = 0; i < Seeds().size(); ++i) {
        BuildEntry(i);
        shownIds_.push_back(Seeds()[i].id);
    }
    // Empty places keep a short last row to the left, under the full rows.
    for (std::size_t i = Seeds().size(); i % kSeedsPerRow != 0; ++i) ui::Box(*rows_.back(), "Spacer", {0, 0}, {96, 184});
}

// Places must come in rising order from 0: one divisible by six opens a row and the others join
// the latest row. Place 7, for example, becomes the second entry of Row_1.
void MingZhongPanel::BuildEntry(std::size_t place) {
    const MingZhongEntry seed = Seeds()[place];
    const int g = seed.mingzhongType;
    if (place % kSeedsPerRow == 0) {
        Node& row = ui::Box(*contentPos, "Row_" + std::to_string(place / kSeedsPerRow), {0, 0}, {612, 188});
        row.Add<LayoutGroup>(LayoutKind::Row, 6);
        rows_.push_back(&row);
    }
    Node& row = *rows_.back();
    Node& entry = ui::Box(row, "MingZhongPrefab_" + std::to_string(place), {0, 0}, {96, 184});
    Color back = tables::GradeColor(g);
    back.a = 60;
    entry.Add<Image>(Picture{Shape::RoundRect, back, tables::GradeColor(g), ""});
    Node& btn = ui::Box(entry, "mingZhongBtn", {0, -44}, {84, 84});
    btn.raycastTarget = true;
    btn.Add<Image>(tables::ItemPicture(CollectibleKind::MingZhong, g));
    btn.Add<Button>().AddListener([g] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        MingZhongInfo::instance->ShowInfo(g, tables::ItemPicture(CollectibleKind::MingZhong, g),
                                          tables::SeedEntryName(g), "命种", "可投放天道世界引起生灵争夺");
    });
    ui::Label(entry, "mingZhongNameTxt", {0, 18}, {96, 30}, tables::SeedEntryName(g), 21, palette::kText);
    Node& box = ui::Box(entry, "isToggle", {0, 62}, {84, 44});
    box.raycastTarget = true;
    Image& face = box.Add<Image>();
    Text& mark = ui::Label(box, "Text", {0, 0}, {84, 44}, "", 22, palette::kGoldPale);
    // Selected: a lit gold face with a tick; otherwise a dark one.
    auto look = [&face, &mark](bool on) {
        face.picture = on ? Picture{Shape::RoundRect, Color::Rgb(0x8a6a1e), palette::kGoldPale, ""}
                          : Picture{Shape::RoundRect, Color::Rgb(0x0a1230), palette::kGold, ""};
        mark.SetText(on ? "✓已选" : "选择");
    };
    auto& toggle = box.Add<Toggle>();
    toggle.SetIsOnWithoutNotify(seed.isToggle);
    // Called by hand because the listener, which otherwise keeps the face in step, is added only
    // below.
    look(seed.isToggle);
    // The listener keeps the id, not the place or a reference: the seed vector can shift or
    // reallocate while this entry is still on screen.
    const std::uint32_t id = seed.id;
    toggle.AddListener([this, id, look](bool on) {
        look(on);
        SetSelected(id, on);
    });
}

void MingZhongPanel::SetSelected(std::uint32_t id, bool on) {
    CloneManager& clone = *CloneManager::instance;
    auto it = std::find_if(clone.ownMingZhong.begin(), clone.ownMingZhong.end(),
                           [id](const MingZhongEntry& e) { return e.id == id; });
    // An id that is no longer held is ignored, so a press on an outdated entry changes nothing.
    if (it == clone.ownMingZhong.end()) return;
    it->isToggle = on;
    // Removing first serves both cases: deselecting ends here, and selecting a seed twice still
    // leaves a single entry in the list.
    std::erase_if(clone.desMingZhong, [id](const MingZhongEntry& e) { return e.id == id; });
    if (on) clone.desMingZhong.push_back(*it);
    touFangBtn->interactable = !clone.desMingZhong.empty();
}

void MingZhongPanel::TouFangBtn() {
    CloneManager& clone = *CloneManager::instance;
    // This test reads `desMingZhong` while the loop below goes by `isToggle`; SetSelected changes
    // the two together, and they have to stay in step.
    if (clone.desMingZhong.empty()) return;
    // With no race in the world nobody can win a seed: the seeds stay in the player's hands.
    if (!JsonManager::instance || JsonManager::instance->allShengLing.ShengLingList.empty()) {
        UIManagers::instance->TipShow("世间暂无生灵，命种已保留");
        return;
    }
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    for (const MingZhongEntry& e : clone.ownMingZhong) {
        if (!e.isToggle) continue;
        clone.MingZhongReduce(e.mingzhongType);
        CloneTouFangPanel(e.mingzhongType);
    }
    // The spent entries go only after the loop, since erasing inside it would invalidate the
    // iteration.
    std::erase_if(clone.ownMingZhong, [](const MingZhongEntry& e) { return e.isToggle; });
    clone.desMingZhong.clear();
    touFangBtn->interactable = false;
    RebuildEntries();
    fillImg->fillAmount = 0;
    fillPanel->SetActive(true);
    // From here Tick drives the bar; the cards exist already, but the results area is not opened
    // until the bar is full.
    isTouFang = true;
}

void MingZhongPanel::CloneTouFangPanel(int mingzhongType) {
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    // The roster must not be empty: `last` would be -1 and the clamp would have no valid range.
    // TouFangBtn checks this before it spends a seed.
    const int last = static_cast<int>(roster.size()) - 1;
    // The clamp keeps the index inside the roster whichever way the generator treats its upper
    // bound.
    const int index = std::clamp(ctx_.random.Range(0, last), 0, last);
    auto result = std::make_unique<TouFangPanel>(ctx_, *touFangPos, "TouFangPanel_" + std::to_string(resultCount_),
                                                 roster[static_cast<std::size_t>(index)], mingzhongType);
    // The results lie in a small pile, the newest on top.
    const float offset = static_cast<float>(results.size() % 6) * 10;
    // The offset comes from the number of cards already lying there: the first sits at -25, the
    // sixth at 25, and the seventh starts again at -25.
    result->GetNode().position = {offset - 25, offset - 25, 0};
    ++resultCount_;
    // The seed takes effect the moment it is spent, so no save or close can separate the two; the card shows
    // the outcome once the fill is done.
    result->JudgeMingZhongLv();
    results.push_back(std::move(result));
    // With the results area already open, the new card is brought to its outcome now and does not
    // wait for the bar.
    if (touFangPos->ActiveInHierarchy()) ShowResults();
}

void MingZhongPanel::ShowResults() {
    touFangPos->SetActive(true);
    // Each result already had this call when it was created, so the panel relies on a repeated
    // call not spending the seed's effect twice. The area is activated first, so that this call
    // finds it open.
    for (auto& r : results) r->JudgeMingZhongLv();
}

void MingZhongPanel::ApplyWaitingResults() {
    for (auto& r : results) r->JudgeMingZhongLv();
}

// A card only reports that it is dismissed; `results` owns it, so it is destroyed here, from the
// tick.
void MingZhongPanel::DropDismissedResults() {
    const std::size_t before = results.size();
    std::erase_if(results, [](const std::unique_ptr<TouFangPanel>& r) { return r->Dismissed(); });
    // Only the tick that removes the last card closes the area; on later ticks `before` is 0 and
    // the node is left alone.
    if (before != 0 && results.empty()) touFangPos->SetActive(false);
}

void MingZhongPanel::Tick(float dt) {
    DropDismissedResults();
    if (CloneManager::instance) {
        const auto& seeds = Seeds();
        bool same = seeds.size() == shownIds_.size();
        // The ids are compared as well as the count: one seed gone and another gained between two
        // ticks leaves the size equal, yet the list must be redrawn. Selection is not compared, as
        // the toggles redraw themselves.
        for (std::size_t i = 0; same && i < seeds.size(); ++i) same = seeds[i].id == shownIds_[i];
        if (!same) RebuildEntries();
        countTxt->SetText("命种 " + std::to_string(seeds.size()) + "/" + std::to_string(CloneManager::kSeedCap));
        emptyTxt->GetNode().SetActive(seeds.empty());
    }
    if (!isTouFang) return;
    // The bar advances by the share of kFillSeconds that has passed: ticks of 0.75 seconds add a
    // quarter each, and the fourth completes it.
    fillImg->fillAmount += dt / kFillSeconds;
    if (fillImg->fillAmount < 1) return;
    fillPanel->SetActive(false);
    isTouFang = false;
    fillImg->fillAmount = 0;
    ShowResults();
}

void MingZhongPanel::OnHide() {
    // Seeds already placed keep their effect even when the player leaves before the results appear.
    ApplyWaitingResults();
    isTouFang = false;
    fillImg->fillAmount = 0;
    fillPanel->SetActive(false);
    // Comes after the waiting results and before the save, so that the powers reflect the placed
    // seeds and are what gets saved.
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    Hide();
}

}  // namespace td
