/*
 * Builds a tournament card and keeps its face in step with the race and toggle bound to it. Build
 * creates the widgets once; Show rebinds them, so one card can serve different races while the
 * grid scrolls. The blessing therefore lives in the toggle, which outlasts the binding, and the
 * gold mark is a copy that Refresh brings up to date.
 */
#include "sim/KaiTianPre.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "sim/EventWidgets.h"
#include "state/ShengLing.h"

namespace td {

KaiTianPre& KaiTianPre::Build(Node& parent, const std::string& name) {
    Node& n = ui::Box(parent, name, {0, 0}, {150, 124});
    n.scale = {1, 1, 1};
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 230), Color::Rgb(0x6d5a2a), ""});
    auto& card = n.Add<KaiTianPre>();
    // The blessing mark frames the card beneath its texts, so the name and the power stay readable.
    Node& mark = ui::Box(n, "blessMark", {0, 0}, {150, 124});
    mark.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0xe8c15a, 70), palette::kGold, ""});
    Node& badge = ui::Box(mark, "Badge", {50, 2}, {52, 28});
    badge.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0xb8862a), palette::kGoldPale, ""});
    ui::Label(badge, "Text", {0, 0}, {52, 28}, "神助", 18, Color::Rgb(0x2a1a06));
    mark.SetActive(false);
    card.blessMark = &mark;
    card.nameTxt = &ui::Label(n, "nameTxt", {0, -40}, {144, 34}, "", 24, palette::kText);
    card.roleImg = &ui::Picture(n, "roleImg", {0, 2}, {52, 52}, Picture{});
    card.sumZhanLiTxt = &ui::Label(n, "sumZhanLiTxt", {0, 44}, {146, 28}, "", 18, palette::kGoldPale);
    // Added after the picture and texts and as large as the card, so a tap anywhere on the card
    // counts.
    Node& hit = ui::Box(n, "isToggle", {0, 0}, {150, 124});
    hit.raycastTarget = true;
    KaiTianPre* self = &card;
    // A tap switches the blessing toggle of the card shown.
    hit.Add<Button>().AddListener([self] {
        // A card that Show has not yet given a toggle ignores taps.
        if (!self->isToggle) return;
        // The silent setter bypasses the toggle's own listeners, so the change is reported by the
        // direct call below.
        self->isToggle->SetIsOnWithoutNotify(!self->isToggle->IsOn());
        self->JudgeIsShengYou(self->isToggle->IsOn());
    });
    return card;
}

void KaiTianPre::Show(std::size_t card, std::shared_ptr<ShengLing> race, Toggle* toggle) {
    index = card;
    shengling = std::move(race);
    isToggle = toggle;
    // What was noted about the previous race's face must not carry over to the new one.
    seen_ = {};
    Refresh();
}

void KaiTianPre::JudgeIsShengYou(bool isOn) {
    // Switching a blessing off is not reported, since no other card has to give way.
    if (isOn && onBlessed) onBlessed(*this);
}

void KaiTianPre::Refresh() {
    if (shengling) events::ShowRaceFace(*shengling, *roleImg, *nameTxt, *sumZhanLiTxt, seen_);
    const bool on = isToggle && isToggle->IsOn();
    // A missing toggle counts as off; the node is touched on a change and otherwise left alone.
    if (blessMark->ActiveSelf() != on) blessMark->SetActive(on);
}

}  // namespace td
