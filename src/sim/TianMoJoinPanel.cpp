/*
 * Plays the demons' arrival as a timed sequence and then opens the result panel. Begin resets the
 * timers and effects; Tick counts down the current phase, and when it runs out swaps the effects
 * and passes control on through isPlay1, isPlay2 and isPlay3. At most one flag is set at a time,
 * and all three clear means the sequence has not started. The strongest race is looked up when the
 * portal closes, to put its face on the holders.
 */
#include "sim/TianMoJoinPanel.h"

#include <utility>

#include "engine/Decimal.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/EventWidgets.h"
#include "sim/TianMoFightPanel.h"
#include "state/JsonManager.h"
#include "state/PowerOrder.h"

namespace td {
namespace {

constexpr float kPortal = 3;
constexpr float kClash = 5;
constexpr float kLightning = 2;

Effect& FxNode(Node& parent, const char* name, Vec2 position, Vec2 size, Picture look, EffectStyle style, Color colour,
               float seconds) {
    Node& n = ui::Box(parent, name, position, size);
    n.Add<Image>(std::move(look));
    Effect& fx = n.Add<Effect>(style, colour, seconds);
    // Looping keeps the effect going until Stop is called, so the phase timers and not the
    // effect's own length decide when it ends.
    fx.loop = true;
    // Nothing is visible until Play activates the node.
    n.SetActive(false);
    return fx;
}

}  // namespace

TianMoJoinPanel::TianMoJoinPanel(GameContext& ctx, Node& parent) :
    Panel(ctx, parent, "TianMoJoinPanel") {
    Node& root = Root();
    root.raycastTarget = true;  // the sequence plays out without taps getting through
    root.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x12040c, 235), palette::kCrimson, ""});

    tianmoJoinFx = &FxNode(root, "tianmoJoinFx", {0, -120}, {420, 420},
                           Picture{Shape::Spiral, Color::Rgb(0x7a1030), palette::kCrimson, ""}, EffectStyle::Ripple,
                           palette::kCrimson, kPortal);
    Node& img = ui::Box(root, "tianmoImg", {0, -300}, {240, 240});
    img.Add<Image>(Picture{Shape::Star, palette::kCrimson, Color::Rgb(0x2a0010), "魔"});
    img.SetActive(false);
    tianmoImg = &img;
    constexpr float kHolderX[] = {-220, 0, 220};
    for (int i = 0; i < 3; ++i) {
        Image& holder = ui::Picture(root, "roleImg" + std::to_string(i), {kHolderX[i], 300}, {150, 150},
                                    Picture{Shape::Disc, palette::kTextDim, palette::kNightDeep, ""});
        // The holders stay dark through the portal phase; SetHolders lights them together with the
        // demon picture.
        holder.GetNode().SetActive(false);
        roleImg.push_back(&holder);
    }
    bing = &FxNode(root, "bing", {-170, 20}, {260, 260}, Picture{Shape::Star, palette::kGold, palette::kGoldPale, ""},
                   EffectStyle::Burst, palette::kGold, 1);
    bing1 = &FxNode(root, "bing1", {170, 20}, {260, 260}, Picture{Shape::Star, palette::kCrimson, palette::kGoldPale, ""},
                    EffectStyle::Burst, palette::kCrimson, 1);
    shandianFx = &FxNode(root, "shandianFx", {0, 0}, {300, 560},
                         Picture{Shape::Zigzag, palette::kAzure, Color::Rgb(0xdff2ff), ""}, EffectStyle::Sparkle,
                         palette::kAzure, kLightning);
}

void TianMoJoinPanel::OnShown() {
    Begin();
}

// Clearing the flags lets Tick recognise a fresh start when the node is next activated without
// Show; a flag left set would resume the old phase instead.
void TianMoJoinPanel::OnHidden() { isPlay1 = isPlay2 = isPlay3 = false; }

void TianMoJoinPanel::Begin() {
    timer1 = kPortal;
    timer2 = kClash;
    timer3 = kLightning;
    // A sequence cut short may have left pictures or effects on, so everything from the later
    // phases is switched off before the portal plays.
    SetHolders(false);
    Stop(bing);
    Stop(bing1);
    Stop(shandianFx);
    Play(tianmoJoinFx);
    isPlay1 = true;
    isPlay2 = isPlay3 = false;
}

void TianMoJoinPanel::Tick(float dt) {
    // Lit by activating its node rather than by Show(): start the sequence here.
    if (!isPlay1 && !isPlay2 && !isPlay3) Begin();
    if (isPlay1) {
        timer1 -= dt;
        // Time past the end of a phase is dropped, not carried over: a 4 second frame at the start
        // ends the portal, and the clash still gets its full 5 seconds. The else-if chain also
        // lets one frame finish only one phase.
        if (timer1 > 0) return;
        const int strongest = RefreshRanking();
        // With no race the holders keep the picture they already have, at first the plain disc
        // from the constructor. Otherwise all three show the same face, that of the strongest
        // race.
        if (!slList.empty()) {
            const Picture face = UIManagers::instance->RaceImage(strongest);
            for (Image* holder : roleImg) holder->picture = face;
        }
        SetHolders(true);
        Stop(tianmoJoinFx);
        Play(bing);
        Play(bing1);
        timer1 = kPortal;
        isPlay1 = false;
        isPlay2 = true;
    } else if (isPlay2) {
        timer2 -= dt;
        if (timer2 > 0) return;
        Stop(bing);
        Stop(bing1);
        Play(shandianFx);
        timer2 = kClash;
        isPlay2 = false;
        isPlay3 = true;
    } else if (isPlay3) {
        timer3 -= dt;
        if (timer3 > 0) return;
        Stop(shandianFx);
        // The result panel is optional; without one the sequence simply ends and hides itself.
        if (tianmoResultPanel) tianmoResultPanel->Show();
        timer3 = kLightning;
        SetHolders(false);
        Hide();
    }
}

int TianMoJoinPanel::RefreshRanking() {
    // slList is a separate vector, so sorting it leaves the order of the shared roster untouched,
    // though both point to the same races.
    slList = JsonManager::instance->allShengLing.ShengLingList;
    BubbleSort(slList);
    return slList.empty() ? 0 : slList.front()->picNumber;
}

void TianMoJoinPanel::BubbleSort(std::vector<std::shared_ptr<ShengLing>>& arr) { SortByPower(arr); }

void TianMoJoinPanel::Play(Effect* fx) {
    if (!fx) return;
    fx->GetNode().SetActive(true);
    fx->Play();
}

void TianMoJoinPanel::Stop(Effect* fx) {
    if (!fx) return;
    // Reverses Play: the effect is stopped first, then its node goes dark.
    fx->Stop();
    fx->GetNode().SetActive(false);
}

void TianMoJoinPanel::SetHolders(bool shown) {
    for (Image* holder : roleImg) holder->GetNode().SetActive(shown);
    tianmoImg->SetActive(shown);
}

}  // namespace td
