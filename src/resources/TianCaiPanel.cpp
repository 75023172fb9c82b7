/*
 * Builds the materials pop-up and lets its parts share one progress fill and one reward list. Each
 * row of the kind table yields a tab button and a tab at the same index, and that index is what
 * ShowPanel stores and Tick reads. Cards write straight into the fill widgets, while tabs add
 * reward lines through AddResultLine and then switch the reward pop-up on. Closing through OnHide
 * refreshes the powers, saves, hides, and only then touches the guide marks.
 */
#include "resources/TianCaiPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/TianCaiTab.h"
#include "shell/AudioManager.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// The row order is the tab index used by ShowPanel and by the three named button pointers. A tab
// keeps a reference to its row instead of a copy, so the table has to stay in static storage.
const TianCaiKind kKinds[] = {
    {TianCaiType::jinghua, "JingHuaPanel", "jingCuiBtn", "精华", CollectibleKind::JingHua, "精华"},
    {TianCaiType::lingzhi, "LingZhiPanel", "lingZhiBtn", "灵植", CollectibleKind::LingZhi, "灵根"},
    {TianCaiType::yihuo, "YiHuoPanel", "shengHuoBtn", "异火", CollectibleKind::YiHuo, "异火"},
};

}  // namespace

TianCaiPanel::TianCaiPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "TianCaiPanel") {
    btnSp = {Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    clickSp = {Picture{Shape::RoundRect, Color::Rgb(0x8a6a1e), palette::kGoldPale, ""},
               Picture{Shape::RoundRect, Color::Rgb(0x1a2250), Color::Rgb(0x6d5a2a), ""}};
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 10}, {700, 1200});
    ui::PopupTitle(frame, "天材");
    for (std::size_t i = 0; i < 3; ++i) {
        const TianCaiKind& k = kKinds[i];
        // The x positions come out as -220, 0 and 220; with a width of 200 that leaves a gap of 20
        // between buttons.
        Button& b = ui::TextButton(frame, k.tabButton, {-220.0f + 220.0f * static_cast<float>(i), -470}, {200, 64},
                                   k.tabLabel, 30);
        // The index is captured by value because the loop variable is gone by the time a tap
        // arrives.
        b.AddListener([this, i] {
            if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
            ShowPanel(static_cast<int>(i));
        });
        tabButtons_[i] = &b;
        tabs_.push_back(std::make_unique<TianCaiTab>(ctx, *this, frame, k));
    }
    jingCuiBtn = tabButtons_[0];
    lingZhiBtn = tabButtons_[1];
    shengHuoBtn = tabButtons_[2];
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
    BuildFill();
    BuildReward();
}

// Defined here because the header only forward-declares TianCaiTab, and deleting through
// unique_ptr needs the complete type.
TianCaiPanel::~TianCaiPanel() = default;

void TianCaiPanel::BuildFill() {
    fillPanel = &ui::Blocker(Root(), "fillPanel");
    Node& bar = ui::Box(*fillPanel, "Bar", {0, 0}, {600, 160});
    bar.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x16204a), palette::kGold, ""});
    fillTipTxt = &ui::Label(bar, "fillTipTxt", {0, -36}, {560, 44}, "", 28, palette::kGoldPale);
    ui::Picture(bar, "FillBack", {0, 32}, {500, 30}, Picture{Shape::RoundRect, Color::Rgb(0x0a1230), palette::kGold, ""});
    fillImg = &ui::Picture(bar, "fillImg", {0, 32}, {490, 22}, Picture{Shape::RoundRect, palette::kJade, palette::kGoldPale, ""});
    fillImg->fillMethod = FillMethod::Horizontal;
    // The amount runs from 0 to 1. A giving card raises it and puts it back to 0 when done, so
    // every fill starts empty.
    fillImg->fillAmount = 0;
    fillPanel->SetActive(false);
}

void TianCaiPanel::BuildReward() {
    getResultPanel = &ui::Box(Root(), "getResultPanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(*getResultPanel, "Frame", {0, 0}, {520, 560});
    ui::PopupTitle(frame, "恭喜获得");
    Node& list = ui::Box(frame, "contentPos", {0, 10}, {440, 320});
    contentPos = &ScrollList::Make(list, 8);
    getResultQuitBtn = &ui::BottomClose(frame, "getResultQuitBtn", "确定", [this] { GetResultQuit(); }, {220, 70}, 30);
    getResultPanel->SetActive(false);
}

// The running number gives each line its own node name. It keeps counting while the pop-up stays
// open, so a second award adds to the first one's lines.
void TianCaiPanel::AddResultLine(const std::string& text) {
    ui::Label(*contentPos, "getResultTxtPre_" + std::to_string(lines_++), {0, 0}, {420, 44}, text, 30, palette::kText);
}

// Empties the list as well as hiding it; otherwise the next award would be shown below the old
// lines.
void TianCaiPanel::GetResultQuit() {
    for (const auto& child : contentPos->Children()) child->Destroy();
    lines_ = 0;
    getResultPanel->SetActive(false);
}

// Both marks stay null when there is no main panel, which is why OnHide tests them before use.
void TianCaiPanel::OnCreated() {
    if (MainPanel* main = MainPanel::instance) {
        guideMark_ = main->ssfx3;
        guideNext_ = main->ssfx5;
    }
}

// Reopening the screen returns to the tab that was shown last.
void TianCaiPanel::OnShown() { ShowPanel(current_); }

void TianCaiPanel::ShowPanel(int index) {
    // An index out of range picks the nearest tab: -1 becomes 0 and 5 becomes 2.
    current_ = std::clamp(index, 0, 2);
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        const bool chosen = static_cast<int>(i) == current_;
        if (chosen) {
            tabs_[i]->Show();
        } else {
            tabs_[i]->Hide();
        }
        tabButtons_[i]->GetNode().Get<Image>()->picture = clickSp[chosen ? 0 : 1];
    }
}

void TianCaiPanel::Tick(float dt) {
    // Every tab's cards run their fill (the one shared fill), the shown tab refreshes its widgets.
    for (std::size_t i = 0; i < tabs_.size(); ++i) {
        // Only the chosen tab receives time. The cards of the other two stand still, a running
        // fill included, until their tab is chosen again.
        if (static_cast<int>(i) == current_) tabs_[i]->Tick(dt);
    }
}

void TianCaiPanel::OnHide() {
    // The powers are refreshed before SaveAll so that the save is made after the update.
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    Hide();
    // The guide step below runs only while frist is 0; in other cases closing ends here.
    if (!LoginGGData::instance || LoginGGData::instance->logindata.frist != 0) return;
    // The guide moves on from the materials to the world refresh.
    if (guideMark_) guideMark_->SetActive(false);
    if (guideNext_) guideNext_->SetActive(true);
    if (RedImgManager::instance) {
        RedImgManager::instance->ShowAllBtn();
        RedImgManager::instance->ShowSSBtn(3);
    }
}

}  // namespace td
