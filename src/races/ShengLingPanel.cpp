/*
 * Shows the existing races under six grade tabs and hosts the inspection of one race. The tabs
 * share one list of entries: ShowTab empties it, collects the races of the chosen grade and only
 * then tells that page's list how many rows to show, because the row callbacks read entries_ by
 * index. OnCreated links the inspection's close button to CloseInspection, so chaKanPanel has to
 * be set between construction and that call. Both ways of closing recompute combat power before
 * saving.
 */
#include "races/ShengLingPanel.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "races/ChaKanPanel.h"
#include "races/RaceUi.h"
#include "races/ZhongZuPrefab.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"

namespace td {
namespace {

// The page names of grades 1 to 6; the entry lists inside them carry the same names.
constexpr const char* kPageNames[6] = {"puTongPos", "buSuPos", "qiangdaPos", "feiFanPos", "wuShuangPos", "chaoTuoPos"};
// The tables run in step with kPageNames: index k is the tab, label and page of grade k + 1.
constexpr const char* kTabNames[6] = {"puTongBtn", "buSuBtn", "qiangDaBtn", "feiFanBtn", "wuShuangBtn", "chaoTuoBtn"};
constexpr const char* kTabLabels[6] = {"普通", "不俗", "强大", "非凡", "无双", "超脱"};
constexpr const char* kGrades[6] = {"1", "2", "3", "4", "5", "6"};
constexpr Vec2 kFrameSize{700, 1080};

}  // namespace

ShengLingPanel::ShengLingPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "ShengLingPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 40}, kFrameSize);
    ui::PopupTitle(frame, "万族生灵");
    namebtnBg = {races::TabFace(true), races::TabFace(false)};
    Button** tabs[6] = {&puTongBtn, &buSuBtn, &qiangDaBtn, &feiFanBtn, &wuShuangBtn, &chaoTuoBtn};
    const float top = -kFrameSize.y / 2;
    for (int k = 0; k < 6; ++k) {
        // Tabs are 100 wide at a step of 108, so the six centres run from x -270 to 270, even
        // about the middle of the frame.
        const float x = -270 + 108 * static_cast<float>(k);
        Button& b = ui::TextButton(frame, kTabNames[k], {x, top + 140}, {100, 60}, kTabLabels[k], 28);
        b.GetNode().touchShift = {0, -16};  // a fingertip's area grows up, off the list below
        b.AddListener([this, k] { ShowTab(k); });
        *tabs[k] = &b;
        nameBtnImgs.push_back(b.GetNode().Get<Image>());
    }
    for (std::size_t k = 0; k < 6; ++k) {
        // The list starts far enough below the tabs for their touch areas and the corner close's to fit between.
        Node& page = ui::Box(frame, kPageNames[k], {0, 62}, {660, 860});
        Node& list = ui::Box(page, "List", {0, 0}, page.size);
        // The builder captures the screen, not the pointer, so rows made after chaKanPanel is set
        // receive it even though it is still null here.
        lists_[k] = &ScrollList::MakePooled(
            list, "HumanPic_",
            [this](Node& content) -> Node& { return ZhongZuPrefab::Build(content, "HumanPic", nullptr, chaKanPanel).GetNode(); },
            [this](Node& row, std::size_t i) { row.Get<ZhongZuPrefab>()->Show(entries_[i]); }, 10);
        gradeLists[k] = &lists_[k]->Content();
        ui::Label(page, "EmptyTxt", {0, 0}, {600, 40}, "", 26, palette::kTextDim);
        page.SetActive(false);
        pages_[k] = &page;
    }
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
}

void ShengLingPanel::OnCreated() {
    UIManagers::instance->AllShengLingPanel.assign(pages_.begin(), pages_.end());
    // Without an inspection, upLvFx and closeIn stay null, so later uses of them need a check.
    if (!chaKanPanel) return;
    upLvFx = chaKanPanel->upLvFx;
    closeIn = chaKanPanel->closeIn;
    closeIn->AddListener([this] { CloseInspection(); });
}

void ShengLingPanel::OnShown() { PuTongBtn(); }

void ShengLingPanel::PuTongBtn() { ShowTab(0); }

void ShengLingPanel::ShowTab(int k) {
    if (k < 0 || k > 5) return;
    ShowClickBtnSp(k);
    // Old rows go from all six lists before entries_ is refilled, so no list keeps rows whose
    // indexes belong to another tab.
    DestroryShenLing();
    UIManagers::instance->OpenShengLingSystem(k);
    Nmae(kGrades[k]);
    const auto page = static_cast<std::size_t>(k);
    lists_[page]->SetRows(entries_.size());
    if (Text* empty = pages_[page]->Find("EmptyTxt")->Get<Text>())
        empty->SetText(entries_.empty() ? "此品阶尚无生灵" : "");
}

void ShengLingPanel::Nmae(const std::string& s) {
    // An unknown grade adds nothing, and ShowTab then shows the empty text.
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(s);
    if (!row) return;
    zhongzhu = *row;
    const std::size_t count = CSVTest::instance->names.size();
    for (std::size_t i = 0; i < count; ++i) AddIfListed(i, *row);
}

void ShengLingPanel::ZhongZhuQuFengs(int i, const std::string& name) {
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(name);
    if (!row || i < 0) return;
    zhongzhu = *row;
    AddIfListed(static_cast<std::size_t>(i), *row);
}

void ShengLingPanel::AddIfListed(std::size_t i, const ZhongZhu& row) {
    // The names table and the roster share their index: race i in one is race i in the other.
    const std::string& race = CSVTest::instance->names[i];
    if (race != row.name1 && race != row.name2 && race != row.name3 && race != row.name4) return;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    // A missing or null roster slot is a race that does not exist; skipping it keeps null out of
    // the rows.
    if (i >= roster.size() || !roster[i]) return;
    entries_.push_back(roster[i]);
}

void ShengLingPanel::ShowClickBtnSp(int index) {
    // An index that matches no tab leaves them all unselected.
    for (std::size_t i = 0; i < nameBtnImgs.size(); ++i)
        nameBtnImgs[i]->picture = namebtnBg[static_cast<int>(i) == index ? 0 : 1];
}

void ShengLingPanel::DestroryShenLing() {
    entries_.clear();
    for (ScrollList* list : lists_) list->SetRows(0);
}

void ShengLingPanel::Tick(float) {
    // ShowTab empties the other lists, so only rows of the chosen tab are refreshed here.
    for (ScrollList* list : lists_)
        list->ForEachShownRow([](Node& row, std::size_t) { row.Get<ZhongZuPrefab>()->ReFreshPanel(); });
    if (ctx_.scene.KeyDown('o')) UIManagers::instance->purse.Earn(Currency::YiZhi, 100);
}

void ShengLingPanel::OnHide() {
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    // The inspection lies inside this screen, so it is closed too; otherwise it would still be
    // open at the next showing.
    if (chaKanPanel) chaKanPanel->Hide();
    Hide();
}

void ShengLingPanel::CloseInspection() {
    // Switched off so that the effect is not left active when the inspection is next opened.
    if (upLvFx) upLvFx->GetNode().SetActive(false);
    if (chaKanPanel) chaKanPanel->Hide();
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
}

}  // namespace td
