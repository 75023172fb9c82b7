/*
 * Runs a puzzle of four concentric rings of symbols, won when the target symbol stands at the mark
 * on every ring. The constructor builds the nodes, and each showing has Init draw a new target and
 * new starting angles. A tap on xuanzhuanBtn adds steps to the selected rings at once; Tick then
 * eases the drawn angles after them and, when the lock runs out, lights the markers and judges the
 * win. A win, after a delay, or skipBtn opens the reward pop-up, whose button pays out, sets the
 * cooldown and hides the panel.
 */
#include "minigames/Game2Panel.h"

#include <cmath>
#include <string>

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// The five elements, in symbol order.
struct Element {
    const char* glyph;
    std::uint32_t colour;
};
// ElementPicture indexes this table without a check, so it needs an entry for each of the kSymbols
// symbols.
constexpr Element kElements[] = {
    {"金", 0xe8b83a}, {"木", 0x3fae5a}, {"水", 0x3a7ee0}, {"火", 0xe0483a}, {"土", 0xa8743a}};

// Indexed by ring, the outermost first. The radii lie 62 apart, and half of 62 plus half of 58 is
// 60, so the symbols of the two outer rings just clear each other.
constexpr float kRadii[] = {262, 200, 138, 76};
constexpr float kSymbolSizes[] = {62, 58, 54, 48};
constexpr Vec2 kCentre{0, -56};

Picture ElementPicture(int symbol) {
    const Element& e = kElements[symbol];
    return Picture{Shape::Disc, Color::Rgb(e.colour), palette::kGoldPale, e.glyph};
}

void PlayTap() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
}

}  // namespace

Game2Panel::Game2Panel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "Game2Panel") {
    // The pictures come before Build, which reads quanSp1 for the markers; the listeners come
    // after it, because Build sets the button pointers.
    quanSp1.assign(kRings, Picture{Shape::Ring, Color::Rgb(0x6a6f8a), Color::Rgb(0x30354f), ""});
    quanSp2.assign(kRings, Picture{Shape::Ring, Color::Rgb(0x7dffc8), palette::kJade, ""});
    Build();
    xuanzhuanBtn->AddListener([this] { XuanZhuanBtn(); });
    qiehuanBtn->AddListener([this] { QieHuanBtn(); });
    skipBtn->AddListener([this] { TiaoGuanBtn(); });
    completeQuitBtn->AddListener([this] { CompleteQuitBtn(); });
    // A tap during a turn's lock says why nothing happens.
    auto turning = [this] { return std::string(isGo ? "阵纹流转中，请稍候" : ""); };
    xuanzhuanBtn->refusal = turning;
    qiehuanBtn->refusal = turning;
}

void Game2Panel::Build() {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 30}, {680, 1080});
    ui::PopupTitle(frame, "五灵阵");
    ui::Label(frame, "Hint", {0, -400}, {600, 36}, "转动四环，使标记处皆为中心之灵", 24, palette::kTextDim);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { CloseBtn(); });

    Node& centre = ui::Box(frame, "Rings", kCentre, {600, 600});
    // Selection highlights lie beneath the rings.
    for (int k = 0; k < kRings; ++k) {
        // Reaches 5 units past the symbols all round: for ring 0, 2 * 262 + 62 + 10 = 596, which
        // still fits the box of 600.
        const float side = 2 * kRadii[k] + kSymbolSizes[k] + 10;
        Node& fx = ui::Box(centre, "ImgFxs_" + std::to_string(k), {0, 0}, {side, side});
        fx.Add<Image>(Picture{Shape::Ring, Color::Rgb(0x4fd6a8, 110), Color::Rgb(0xc8ffe8, 90), ""});
        fx.SetActive(false);
        ImgFxs.push_back(&fx);
    }
    // The names run against the ring index: ring 0, the outermost, is quan5 and ring 3 is quan2.
    BuildRing(centre, 0, quan5, quan51);
    BuildRing(centre, 1, quan4, quan41);
    BuildRing(centre, 2, quan3, quan31);
    BuildRing(centre, 3, quan2, quan21);
    // The mark: each ring's marker at the top, lit when the ring shows the target there.
    for (int k = 0; k < kRings; ++k) {
        const float side = kSymbolSizes[k] + 14;
        quanTargetImgs.push_back(&ui::Picture(centre, "quanTargetImgs_" + std::to_string(k), {0, -kRadii[k]},
                                              {side, side}, quanSp1[static_cast<std::size_t>(k)]));
    }
    ui::Picture(centre, "Mark", {0, -kRadii[0] - 50}, {34, 34},
                Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    // The possible targets lie stacked in the centre, all hidden until ShowTarget picks one.
    for (int s = 0; s < kSymbols; ++s) {
        Image& img = ui::Picture(centre, "targetImgs_" + std::to_string(s), {0, 0}, {92, 92}, ElementPicture(s));
        img.GetNode().SetActive(false);
        targetImgs.push_back(&img);
    }
    // The solved effects sparkle on the mark of each ring.
    for (int k = 0; k < kRings; ++k) {
        const float side = 2 * kSymbolSizes[k];
        Node& fx = ui::Box(centre, "huanSpFxs_" + std::to_string(k), {0, -kRadii[k]}, {side, side});
        Effect& effect = fx.Add<Effect>(EffectStyle::Sparkle, palette::kGoldPale, 1.2f);
        // Keeps sparkling until Init stops it for the next puzzle.
        effect.loop = true;
        fx.SetActive(false);
        huanSpFxs.push_back(&effect);
    }

    lockTxt = &ui::Label(frame, "lockTxt", {0, 290}, {600, 40}, "", 26, palette::kJade);
    BuildButtons(frame);
    BuildCompletePanel();
}

void Game2Panel::BuildRing(Node& centre, int k, Node*& ring, Node*& overlay) {
    const float side = 2 * kRadii[k];
    Ring& r = rings_[static_cast<std::size_t>(k)];
    const std::string name = "quan" + std::to_string(5 - k);
    // The track is drawn still (it looks the same at every angle); the ring and its overlay carry the angle,
    // and the symbols on the overlay are placed by it.
    ui::Picture(centre, "Track_" + std::to_string(k), {0, 0}, {side, side},
                Picture{Shape::Ring, Color::Rgb(0x3a4680), Color::Rgb(0x6d5a2a), ""});
    ring = &ui::Box(centre, name, {0, 0}, {side, side});
    overlay = &ui::Box(centre, name + "1", {0, 0}, {side, side});
    r.ring = ring;
    r.overlay = overlay;
    r.radius = kRadii[k];
    for (int s = 0; s < kSymbols; ++s) {
        Node& symbol = ui::Box(*overlay, "sym_" + std::to_string(s), {0, 0}, {kSymbolSizes[k], kSymbolSizes[k]});
        symbol.Add<Image>(ElementPicture(s));
        // LayOutSymbols takes the position in this list as the symbol's number, so the symbols
        // must be added in element order.
        r.symbols.push_back(&symbol);
    }
}

void Game2Panel::BuildButtons(Node& frame) {
    qiehuanBtn = &ui::TextButton(frame, "qiehuanBtn", {-210, 390}, {180, 90}, "切换", 34);
    xuanzhuanBtn = &ui::TextButton(frame, "xuanzhuanBtn", {0, 390}, {180, 90}, "旋转", 34);
    skipBtn = &ui::TextButton(frame, "skipBtn", {210, 390}, {180, 90}, "跳过", 34);
}

void Game2Panel::BuildCompletePanel() {
    Node& holder = ui::Box(Root(), "completePanel", {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(holder, "Frame", {0, 0}, {520, 460});
    ui::PopupTitle(frame, "阵成");
    // The amounts are written out in these two labels, while CompleteQuitBtn pays kBenYuan and
    // kYiZhi: change them together.
    ui::Label(frame, "RewardTxt", {0, -30}, {440, 50}, "本源+20", 36, palette::kGoldPale);
    ui::Label(frame, "YiZhiTxt", {0, 30}, {440, 50}, "世界意志+5", 36, palette::kJade);
    completeQuitBtn = &ui::TextButton(frame, "completeQuitBtn", {0, 140}, {220, 84}, "领取", 34);
    completeQuitBtn->closesOnBack = true;  // backing out of the reward takes it
    holder.SetActive(false);
    completePanel = &holder;
}

// Returns a reference so that XuanZhuanBtn can add to the ring's total. The totals are not wrapped
// at 360; Tick allows for whole circles when it compares angles.
float& Game2Panel::Turned(int ring) {
    switch (ring) {
    case 0: return zz;
    case 1: return zz2;
    case 2: return zz3;
    default: return zz4;
    }
}

int Game2Panel::StartIndex(int ring) const {
    switch (ring) {
    case 0: return posAnlge1;
    case 1: return posAnlge2;
    case 2: return posAnlge3;
    default: return posAnlge4;
    }
}

void Game2Panel::SetStartIndex(int ring, int index) {
    switch (ring) {
    case 0: posAnlge1 = index; break;
    case 1: posAnlge2 = index; break;
    case 2: posAnlge3 = index; break;
    default: posAnlge4 = index; break;
    }
}

// The angle at which the ring should come to rest: its starting angle plus all it has been turned
// since. A start index outside angles counts as 0 degrees.
float Game2Panel::TargetRotation(int ring) const {
    const int start = StartIndex(ring);
    const float base = start >= 0 && static_cast<std::size_t>(start) < angles.size() ? angles[static_cast<std::size_t>(start)] : 0;
    const float turned[] = {zz, zz2, zz3, zz4};
    return base + turned[ring >= 0 && ring < kRings ? ring : 0];
}

const Game2Panel::Selection& Game2Panel::SelectionOf(int selection) {
    // Each entry holds pairs of ring and steps, then how many of them count. Selection 0 turns
    // ring 0 by two steps and ring 1 by one; the last counts one pair, so its second is filler
    // that the loops do not reach.
    static constexpr Selection kSelections[] = {
        {{{0, 2}, {1, 1}}, 2},
        {{{1, 1}, {2, 2}}, 2},
        {{{2, 2}, {3, 1}}, 2},
        {{{3, 1}, {3, 0}}, 1},
    };
    return kSelections[selection >= 0 && selection < 4 ? selection : 0];
}

// The board is judged straight away because the random draw may already be a solved one.
void Game2Panel::OnShown() {
    Init();
    RefreshQuanSp();
    JudgeWin();
}

void Game2Panel::Init() {
    ctx_.scheduler.Cancel(winDelay_);
    // 0 means that no win is pending. JudgeWin returns early on anything else, so a stale id would
    // keep the next puzzle from being won.
    winDelay_ = 0;
    completePanel->SetActive(false);
    for (int k = 0; k < kRings; ++k) quanTargetImgs[static_cast<std::size_t>(k)]->picture = quanSp1[static_cast<std::size_t>(k)];
    for (Effect* fx : huanSpFxs) {
        fx->Stop();
        fx->GetNode().SetActive(false);
    }
    // TargetRotation adds these totals, so they must be zero before the rings are placed below.
    zz = zz2 = zz3 = zz4 = 0;
    qiehuanNum = 0;
    ShowQieHuanFx(0, 1);
    // A panel closed during a turn still has isGo set, the timer part-run and the buttons
    // disabled, so all three are reset.
    isGo = false;
    timer = kLockSeconds;
    xuanzhuanBtn->interactable = qiehuanBtn->interactable = true;
    targetPos = ctx_.random.Range(0, static_cast<int>(targetImgs.size()) - 1);
    ShowTarget(targetPos);
    for (int k = 0; k < kRings; ++k) {
        const int index = ctx_.random.Range(0, static_cast<int>(angles.size()) - 1);
        SetStartIndex(k, index);
        quanAnglesValue[static_cast<std::size_t>(k)] = index;
        // Set outright rather than eased: Tick moves only the selected rings, and the others would
        // stay at their old angles.
        SetRingRotation(k, TargetRotation(k));
    }
    ShowLockText();
}

void Game2Panel::ShowTarget(int index) {
    for (std::size_t s = 0; s < targetImgs.size(); ++s)
        targetImgs[s]->GetNode().SetActive(static_cast<int>(s) == index);
}

void Game2Panel::ShowQieHuanFx(int index1, int index2) {
    for (int k = 0; k < kRings; ++k)
        ImgFxs[static_cast<std::size_t>(k)]->SetActive(k == index1 || k == index2);
}

void Game2Panel::HighlightSelection() {
    const Selection& s = SelectionOf(qiehuanNum);
    // 10 matches no ring, so a selection of one ring lights a single highlight.
    ShowQieHuanFx(s.turns[0].ring, s.count > 1 ? s.turns[1].ring : 10);
}

void Game2Panel::RefreshQuanSp() {
    for (int k = 0; k < kRings; ++k) {
        const auto i = static_cast<std::size_t>(k);
        quanTargetImgs[i]->picture = SymbolAtMark(k) == targetPos ? quanSp2[i] : quanSp1[i];
    }
}

// Called on every tick, but only ever dims a marker whose ring does not show the target. Lighting
// is left to RefreshQuanSp, so a marker does not light up while its ring is still turning.
void Game2Panel::Refresh() {
    for (int k = 0; k < kRings; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (SymbolAtMark(k) != targetPos && !(quanTargetImgs[i]->picture == quanSp1[i]))
            quanTargetImgs[i]->picture = quanSp1[i];
    }
}

bool Game2Panel::Solved() const {
    for (int k = 0; k < kRings; ++k)
        if (SymbolAtMark(k) != targetPos) return false;
    return true;
}

void Game2Panel::JudgeWin() {
    // A win already waiting for its pop-up is not scheduled twice.
    if (!Solved() || winDelay_ != 0) return;
    for (Effect* fx : huanSpFxs) {
        fx->GetNode().SetActive(true);
        fx->Play();
    }
    winDelay_ = ctx_.scheduler.Delay(kWinDelay, [this] {
        winDelay_ = 0;
        ShowCompletePanel();
    }, &Root());
}

void Game2Panel::ShowCompletePanel() { completePanel->SetActive(true); }

void Game2Panel::XuanZhuanBtn() {
    PlayTap();
    const Selection& s = SelectionOf(qiehuanNum);
    for (int t = 0; t < s.count; ++t) {
        const Turn& turn = s.turns[t];
        Turned(turn.ring) += kStep * static_cast<float>(turn.steps);
        // Not wrapped either: a ring at 4 turned by two steps holds 6, which on a circle of five
        // stands for symbol 1.
        quanAnglesValue[static_cast<std::size_t>(turn.ring)] += turn.steps;
    }
    HighlightSelection();
    // Setting the flag is enough to start the lock, since the timer was refilled by Init or at the
    // end of the last lock.
    isGo = true;
}

void Game2Panel::QieHuanBtn() {
    PlayTap();
    qiehuanNum = (qiehuanNum + 1) % 4;
    HighlightSelection();
}

// Opens the same pop-up as a win, so skipping earns the same reward and starts the same cooldown.
void Game2Panel::TiaoGuanBtn() {
    PlayTap();
    ShowCompletePanel();
}

void Game2Panel::CloseBtn() { Hide(); }

// The reward is paid on this tap, not when the puzzle is solved. UIManagers and LoginGGData must
// both exist by then.
void Game2Panel::CompleteQuitBtn() {
    PlayTap();
    UIManagers& ui = *UIManagers::instance;
    ui.purse.Earn(Currency::BenYuan, kBenYuan);
    ui.purse.Earn(Currency::YiZhi, kYiZhi);
    completePanel->SetActive(false);
    LoginGGData::instance->logindata.wulingTimer = kCooldown;
    Hide();
}

void Game2Panel::OnHidden() {
    // A pending reward pop-up dies with the puzzle; the next puzzle starts afresh.
    ctx_.scheduler.Cancel(winDelay_);
    winDelay_ = 0;
}

void Game2Panel::Tick(float dt) {
    if (isGo) {
        xuanzhuanBtn->interactable = qiehuanBtn->interactable = false;
        timer -= dt;
        if (timer <= 0) {
            timer = kLockSeconds;
            isGo = false;
            xuanzhuanBtn->interactable = qiehuanBtn->interactable = true;
            // The markers light and the win is judged only here, which gives the rings the length
            // of the lock to turn into place.
            RefreshQuanSp();
            JudgeWin();
        }
    }
    ShowLockText();
    const Selection& s = SelectionOf(qiehuanNum);
    for (int t = 0; t < s.count; ++t) {
        const int k = s.turns[t].ring;
        Ring& r = rings_[static_cast<std::size_t>(k)];
        const float current = r.ring->rotation;
        // The shortest way round, from -180 to 180 degrees: from 350 to 10 it is 20, not -340. Two
        // steps, 144 degrees, still go forwards; three would run backwards as -144.
        const float left = std::remainder(TargetRotation(k) - current, 360.0f);
        // Covering a share of what is left only ever approaches the target, so the last hundredth
        // of a degree is taken in one go.
        SetRingRotation(k, std::fabs(left) < 0.01f ? current + left : current + left * kTurnShare);
    }
    Refresh();
}

void Game2Panel::SetRingRotation(int ring, float degrees) {
    Ring& r = rings_[static_cast<std::size_t>(ring)];
    r.ring->rotation = degrees;
    r.overlay->rotation = degrees;
    LayOutSymbols(r);
}

void Game2Panel::LayOutSymbols(Ring& r) {
    const float rotation = r.ring->rotation;
    // Tick sets the selected rings on every call; a ring at rest leaves here without moving its
    // symbols.
    if (rotation == r.laidOutFor) return;
    r.laidOutFor = rotation;
    // Symbol j stands (rotation - 72 j) degrees clockwise from the mark at the top, so a ring turned to 72 p
    // shows symbol p at its mark.
    constexpr float kRadiansPerDegree = 3.14159265358979f / 180;
    for (std::size_t j = 0; j < r.symbols.size(); ++j) {
        // With the ring at 144 degrees, symbol 2 gets 0 and lands at (0, -radius), the top, as y
        // grows downwards; symbol 1 gets 72 and stands to the right of it.
        const float phi = (rotation - kStep * static_cast<float>(j)) * kRadiansPerDegree;
        r.symbols[j]->position = {r.radius * std::sin(phi), -r.radius * std::cos(phi), 0};
    }
}

void Game2Panel::ShowLockText() {
    // While a turn runs: the seconds left of the lock; otherwise which rings the next turn moves.
    static constexpr const char* kSelections[] = {"当前：第一、二环", "当前：第二、三环", "当前：第三、四环", "当前：第四环"};
    // Rounded up, so the last part of a second still reads 1 rather than 0.
    const int second = isGo ? static_cast<int>(std::ceil(timer)) : 0;
    // One number stands for whichever text is due: above 100 for the seconds, 0 to 3 for the
    // selection. The two ranges cannot meet, so comparing it with the last one is enough to set
    // the label only on a change.
    const int shown = isGo ? 100 + second : qiehuanNum;
    if (shown == shownLockSecond_) return;
    shownLockSecond_ = shown;
    lockTxt->SetText(isGo ? "阵纹流转中 " + std::to_string(second) + "秒" : kSelections[qiehuanNum % 4]);
}

}  // namespace td
