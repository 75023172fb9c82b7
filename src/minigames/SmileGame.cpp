/*
 * Plays a timing game in which a pointer sweeps along a bar and must be stopped over a target.
 * Inite draws a number of cracks and grants as many chances; the xiuFu toggle starts a sweep when
 * switched on and judges it when switched off, while Tick moves the pointer and keeps the labels
 * current. Once the chances reach zero, FollowHit shows one button that pays the reward if all
 * cracks are mended and otherwise gives one more chance. OnHidden clears the round and opens the
 * phenomenon gate UIManagers::b.
 */
#include "minigames/SmileGame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "minigames/OwnArea.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

constexpr const char* kSwitchIdle = "开始修复";
constexpr const char* kSwitchSweeping = "修复";

// FollowHit runs on each Tick, so this keeps SetActive to real changes of state.
void SetActiveIfChanged(Node& node, bool active) {
    if (node.ActiveSelf() != active) node.SetActive(active);
}

}  // namespace

SmileGame::SmileGame(GameContext& ctx, Node& parent) : Panel(ctx, parent, "SmileGame") {
    // Build comes first, since the listeners below attach to widgets it creates.
    Build();
    MoveZhiZheng();
    startGame->AddListener([this] { GameStart(); });
    followGame->AddListener([this] { LookGaoGao(); });
    OnOwnArea(Root(), [this] { OnPointerDown(); });
}

void SmileGame::Build() {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 10}, {660, 940});
    ui::PopupTitle(frame, "修补天裂");
    closeGame = &ui::CornerClose(frame, "closeGame", [this] { Close(); });
    KeepPress(closeGame->GetNode());

    // The cracks the lightning left: jagged rifts across a stormy sky.
    Node& sky = ui::Box(frame, "Sky", {0, -250}, {580, 190});
    sky.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a0f2a), Color::Rgb(0x3a4a8a), ""});
    sanDianSum = &ui::Box(sky, "sanDianSum", {0, 0}, {560, 170});
    // The full set of cracks is made once and left inactive; Inite then activates as many as the
    // round needs.
    for (int i = 0; i < kMostCracks; ++i) {
        Node& crack = ui::Box(*sanDianSum, "sanDianList_" + std::to_string(i), {0, 0}, {96, 150});
        crack.Add<Image>(Picture{Shape::Zigzag, Color::Rgb(0xff6a5a), Color::Rgb(0xffd0a0), ""});
        crack.SetActive(false);
        sanDianList.push_back(&crack);
    }
    sumTxt = &ui::Label(frame, "sumTxt", {0, -120}, {560, 48}, "", 32, palette::kGoldPale);

    startGame = &ui::TextButton(frame, "startGame", {0, 120}, {260, 90}, "开始", 36);
    KeepPress(startGame->GetNode());

    games = &ui::Box(frame, "games", {0, 110}, {600, 460});
    gamesum = &ui::Label(*games, "gamesum", {0, -160}, {560, 44}, "", 28, palette::kText);
    Node& bar = ui::Box(*games, "Bar", {0, -80}, {540, 44});
    bar.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230), palette::kGold, ""});
    // Twice kWindow wide, so the drawn band matches the distance StopAndJudge accepts on either
    // side of the target.
    target = &ui::Box(bar, "target", {0, 0}, {2 * kWindow, 40});
    target->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x4fd6a8, 190), Color::Rgb(0xc8ffe8), ""});
    zhiZheng = &ui::Box(bar, "zhiZheng", {kLeftEnd, 0}, {14, 76});
    zhiZheng->Add<Image>(Picture{Shape::RoundRect, palette::kGoldPale, Color::Rgb(0xffffff), ""});
    firstPos = zhiZheng->position;

    tagBackground = &ui::Box(*games, "tagBackground", {0, 0}, {280, 60});
    tagBackground->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x24306a), palette::kGold, ""});
    tagText_ = &ui::Label(*tagBackground, "Text", {0, 0}, {280, 60}, "", 32, palette::kGoldPale);
    tagBackground->SetActive(false);

    Node& sw = ui::Box(*games, "xiuFu", {0, 110}, {280, 96});
    sw.raycastTarget = true;
    sw.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x8a5a1a), palette::kGoldPale, ""});
    switchLabel_ = &ui::Label(sw, "Label", {0, 0}, {280, 96}, kSwitchIdle, 36, palette::kGoldPale);
    xiuFu = &sw.Add<Toggle>();
    xiuFu->SetIsOnWithoutNotify(false);
    // A press on the switch that reached the root would run OnPointerDown, which can move the
    // pointer and the target just before they are judged.
    KeepPress(sw);
    games->SetActive(false);

    Node& follow = ui::Box(frame, "followGame", {0, 340}, {320, 90});
    follow.raycastTarget = true;
    follow.Add<Image>(Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, ""});
    // FollowHit picks between these two labels by child index, 0 for the reward and 1 for the
    // extra chance, so their order must stay.
    ui::Label(follow, "successImg", {0, 0}, {320, 90}, "领取奖励", 34, Color::Rgb(0x2a1a06));
    ui::Label(follow, "lookImg", {0, 0}, {320, 90}, "再得一次修复机会", 30, Color::Rgb(0x2a1a06));
    followGame = &follow.Add<Button>();
    KeepPress(follow);
    follow.SetActive(false);
}

void SmileGame::MoveZhiZheng() {
    xiuFu->AddListener([this](bool on) {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        if (on) {
            StartSweep();
        } else {
            StopAndJudge();
        }
    });
}

void SmileGame::OnShown() { Inite(); }

// Starts a round. The mended count isAll is not set here; it relies on OnHidden having zeroed it
// when the previous round closed.
void SmileGame::Inite() {
    startGame->GetNode().SetActive(true);
    games->SetActive(false);
    followGame->GetNode().SetActive(false);
    tagBackground->SetActive(false);
    xiuFu->GetNode().SetActive(true);
    sanDianCount = ctx_.random.Range(1, kMostCracks);
    // The cracks of this strike, spread evenly across the sky.
    for (std::size_t i = 0; i < sanDianList.size(); ++i) {
        sanDianList[i]->SetActive(static_cast<int>(i) < sanDianCount);
        // Subtracting half of (count - 1) centres the row: three cracks get the factors -1, 0 and
        // 1, two get -0.5 and 0.5.
        sanDianList[i]->position.x = kCrackSpacing * (static_cast<float>(i) - static_cast<float>(sanDianCount - 1) / 2);
    }
    gamesumNumber = sanDianCount;
}

void SmileGame::GameStart() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    startGame->GetNode().SetActive(false);
    games->SetActive(true);
}

void SmileGame::Tick(float dt) {
    if (moveFollow) {
        // The direction changes only at or past an end; in between, m keeps its value. A long
        // frame may carry the pointer beyond an end, and the next Tick turns it back.
        if (PointerX() >= kRightEnd) m = Move::left;
        else if (PointerX() <= kLeftEnd) m = Move::right;
    }
    XiuFu(m, dt);
    if (gamesumNumber != shownChances_) {
        shownChances_ = gamesumNumber;
        gamesum->SetText("剩余" + std::to_string(gamesumNumber) + "次修复机会");
    }
    if (sanDianCount != shownCracks_) {
        shownCracks_ = sanDianCount;
        sumTxt->SetText("本次发现" + std::to_string(sanDianCount) + "处裂痕");
    }
    FollowHit();
}

void SmileGame::XiuFu(Move move, float dt) {
    switch (move) {
    case Move::right: zhiZheng->position.x += speed * kBarUnitsPerSpeed * dt; break;
    case Move::left: zhiZheng->position.x -= speed * kBarUnitsPerSpeed * dt; break;
    // Having no direction also ends the sweep, so Tick must have set one before this runs.
    case Move::None:
        moveFollow = false;
        speed = 0;
        break;
    }
}

void SmileGame::FollowHit() {
    xiuFu->interactable = gamesumNumber > 0;
    if (gamesumNumber != 0) return;
    Node& follow = followGame->GetNode();
    SetActiveIfChanged(follow, true);
    // With three cracks, a hit, a miss and a hit use up the chances with isAll at 2, so the extra
    // chance is offered. One more hit makes it 3, and the reward is offered instead.
    const bool allMended = isAll == sanDianCount;
    SetActiveIfChanged(*follow.ChildAt(0), allMended);
    SetActiveIfChanged(*follow.ChildAt(1), !allMended);
    followLook = !allMended;
    SetActiveIfChanged(xiuFu->GetNode(), false);
}

void SmileGame::StartSweep() {
    // Starting at the left end is what gets the sweep going: the next Tick finds the pointer there
    // and sets m to right. From a place between the ends m would stay None, and XiuFu would stop
    // the sweep at once.
    zhiZheng->position = {kLeftEnd, firstPos.y, 0};
    moveFollow = true;
    speed = kSweepSpeed;
    SetSwitchLabel(kSwitchSweeping);
}

void SmileGame::StopAndJudge() {
    // Judged where the pointer stands now, on the frame of the tap.
    moveFollow = false;
    m = Move::None;
    gamesumNumber = std::max(0, gamesumNumber - 1);
    SetSwitchLabel(kSwitchIdle);
    // Locked until the next Tick, where FollowHit unlocks it if a chance is left.
    xiuFu->interactable = false;
    if (std::fabs(TargetX() - PointerX()) <= kWindow) {
        tagText_->SetText("修复成功");
        // isAll is both the number of mended cracks and the index of the next one to hide, so they
        // vanish in order from index 0.
        if (isAll >= 0 && isAll < kMostCracks) sanDianList[static_cast<std::size_t>(isAll)]->SetActive(false);
        ++isAll;
    } else {
        tagText_->SetText("修复失败");
    }
    tagBackground->SetActive(true);
    b = true;
}

void SmileGame::OnPointerDown() {
    tagBackground->SetActive(false);
    // b is set only by a judged attempt, so the target gets a new place at most once for each
    // attempt.
    if (!b) return;
    zhiZheng->position.x = kLeftEnd;
    target->position.x = static_cast<float>(ctx_.random.Range(kTargetMin, kTargetMax));
    b = false;
}

void SmileGame::LookGaoGao() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    UIManagers& ui = *UIManagers::instance;
    if (followLook) {
        ui.TipShow("修复次数+1");
        // The chances were at zero, so this leaves exactly one. isAll is kept, so cracks already
        // mended stay mended.
        ++gamesumNumber;
        followGame->GetNode().SetActive(false);
        xiuFu->GetNode().SetActive(true);
        return;
    }
    ui.purse.Earn(Currency::BenYuan, 10);
    ui.TipShow("本源+10点");
    Close();
}

void SmileGame::Close() { Hide(); }

void SmileGame::OnHidden() {
    for (Node* crack : sanDianList) crack->SetActive(false);
    isAll = 0;
    // Switched off without a repair attempt; a sweep in progress stops with it.
    xiuFu->SetIsOnWithoutNotify(false);
    SetSwitchLabel(kSwitchIdle);
    moveFollow = false;
    m = Move::None;
    speed = 0;
    // Done however far the round got, so leaving it unfinished also lets the next phenomenon be
    // tapped.
    UIManagers::instance->b = true;
}

float SmileGame::PointerX() const { return zhiZheng->position.x; }
float SmileGame::TargetX() const { return target->position.x; }

void SmileGame::SetSwitchLabel(const char* label) { switchLabel_->SetText(label); }

}  // namespace td
