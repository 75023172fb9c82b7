/*
 * Builds the events screen once and then keeps it running: Tick refreshes the waiting lines and
 * the race cards, and the close and quit handlers tidy up. Cards are children of pos, shared by
 * prayers and wars, and stay there until a result panel is dismissed. The waiting lines follow the
 * event flags and timer in GameManagers, which are polled and not announced, so they depend on
 * Tick being called.
 */
#include "sim/RandomEvent.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/LayoutGroup.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/EventCard.h"
#include "sim/EventWidgets.h"
#include "sim/GameManagers.h"

namespace td {
namespace {

// A result panel: a dim layer over the events screen and a framed box with a column of rows.
Node& ResultFrame(Node& panel, Vec2 size) {
    return ui::PopupFrame(panel, "frame", {0, 20}, size, Color::Rgb(0x131c44), palette::kGold);
}

Node& RowColumn(Node& parent, const char* name, Vec2 position, Vec2 size) {
    Node& column = ui::Box(parent, name, position, size);
    auto& layout = column.Add<LayoutGroup>(LayoutKind::Column, 10);
    layout.padding = 8;
    return column;
}

}  // namespace

RandomEvent::RandomEvent(GameContext& ctx, Node& parent) :
    Panel(ctx, parent, "RandomEvent") {
    Node& root = Root();
    Node& frame = ui::PopupFrame(root, "frame", {0, 20}, {680, 860}, Color::Rgb(0x131c44), palette::kGold);

    titleTxt = &ui::Label(frame, "titleTxt", {0, -330}, {560, 96}, "暂无事件发生", 30, palette::kGoldPale);
    crisistBg = &ui::Box(frame, "crisistBg", {0, -236}, {520, 60});
    crisistBg->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x5a1420, 230), palette::kCrimson, ""});
    crisistTxt = &ui::Label(*crisistBg, "crisistTxt", {0, 0}, {500, 56}, "", 28, palette::kText);
    crisistBg->SetActive(false);
    timerTxt = &ui::Label(frame, "timerTxt", {0, -176}, {400, 44}, "", 24, palette::kTextDim);

    pos = &ui::Box(frame, "pos", {0, 60}, {660, 420});
    pos->Add<LayoutGroup>(LayoutKind::Row, 14);

    closeBtn = &ui::BottomClose(frame, "closeBtn", "关闭", [this] { OnHide(); }, {220, 66}, 27);

    // The waiting lines go inside the frame, while the two result panels are added to the root
    // after it, which puts them above the cards.
    BuildQuietLines(frame);
    BuildResultPanel();
    BuildFightResultPanel();
}

// These lines lie within the area of the card row, so they start hidden and ShowQuiet reveals them
// just for the wait between events.
void RandomEvent::BuildQuietLines(Node& frame) {
    quietPanel = &ui::Box(frame, "quietPanel", {0, 40}, {560, 260});
    nextEventTxt = &ui::Label(*quietPanel, "nextEventTxt", {0, -50}, {560, 50}, "", 30, palette::kJade);
    ui::Label(*quietPanel, "quietTxt", {0, 40}, {520, 110},
              "天机降临时，诸族的危机与祈愿现于此处，\n可用本源庇护、恩赐，或偏袒交战的一方。", 24,
              palette::kTextDim);
    quietPanel->SetActive(false);
}

void RandomEvent::ShowQuiet() {
    const GameManagers& gm = *GameManagers::instance;
    // Both flags are needed: the wait for the next event counts as quiet while isHappenEvent is
    // set and isStartEventTimerOver is not.
    const bool quiet = gm.isHappenEvent && !gm.isStartEventTimerOver;
    // Runs on every tick, so the node is switched on a change and not each time.
    if (quietPanel->ActiveSelf() != quiet) quietPanel->SetActive(quiet);
    if (!quiet) return;
    // The cast drops the fraction, so 59.9 shows as 59, and a timer that has run below zero shows
    // as 0.
    const int seconds = std::max(0, static_cast<int>(gm.eventInterTimer));
    // The text is rebuilt when the whole second changes, not per frame. shownSeconds_ starts at
    // -1, which the clamped value can't equal, so the first pass writes the text.
    if (seconds == shownSeconds_) return;
    shownSeconds_ = seconds;
    nextEventTxt->SetJoinedText({"下一次天机约在", UIManagers::UpdateTime(seconds), "后"});
}

void RandomEvent::BuildResultPanel() {
    resultPanel = &ui::Box(Root(), "resultPanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ResultFrame(*resultPanel, {620, 560});
    resultPos = &RowColumn(frame, "resultPos", {0, -50}, {580, 340});
    resultQuitBtn = &ui::TextButton(frame, "resultQuitBtn", {0, 200}, {220, 66}, "确定", 28);
    // Backing out acts as this button, so it clears the cards as well as hiding the panel.
    resultQuitBtn->closesOnBack = true;
    resultQuitBtn->AddListener([this] { ResultQuit(); });
    resultPanel->SetActive(false);
}

void RandomEvent::BuildFightResultPanel() {
    fightResultPanel = &ui::Box(Root(), "fightResultPanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ResultFrame(*fightResultPanel, {620, 600});
    fightResultTxt = &ui::Label(frame, "fightResultTxt", {0, -226}, {560, 60}, "", 36, palette::kGoldPale);
    fightTxtPos = &RowColumn(frame, "fightTxtPos", {0, -20}, {580, 300});
    fightResultQuitBtn = &ui::TextButton(frame, "fightResultQuitBtn", {0, 220}, {220, 66}, "确定", 28);
    fightResultQuitBtn->closesOnBack = true;
    fightResultQuitBtn->AddListener([this] { FightResultQuit(); });
    fightResultPanel->SetActive(false);
}

void RandomEvent::OnCreated() {
    // The screen's red dot is the one on its button, where the main screen keeps all its dots.
    if (MainPanel::instance) redImg = MainPanel::instance->randomRedImg;
}

void RandomEvent::Tick(float) {
    ShowQuiet();
    for (const auto& child : pos->Children()) {
        // Cards already marked for destruction can still be in the child list and must not be
        // ticked.
        if (child->PendingDestroy()) continue;
        if (auto* card = child->Get<EventCard>()) card->Tick();
    }
}

// Totals are recomputed before the save, so that SaveAll runs on current values. The cards in pos
// are left alone: closing the screen does not end the event. redImg stays null if the main screen
// did not exist when this panel was created, hence the check.
void RandomEvent::OnHide() {
    UIManagers::instance->RefreshShengLingZhanLi();
    ctx_.SaveAll();
    if (redImg) redImg->SetActive(false);
    Hide();
}

// Empties pos, the row of race cards, not the rows inside the result panel; dismissing the result
// is what removes the finished event's cards.
void RandomEvent::ResultQuit() {
    resultPanel->SetActive(false);
    events::ClearChildren(pos);
}

void RandomEvent::FightResultQuit() {
    fightResultPanel->SetActive(false);
    events::ClearChildren(pos);
}

}  // namespace td
