/*
 * Builds a race card and runs its one paid button, leaving the effect of the button to the derived
 * card. Create adds the component to a fresh node and then calls Build, which needs that node. A
 * tap is checked against the used flag and the purse, goes to OnButton, and there the derived card
 * calls Spend and sets its own flag. The button's look follows from those same two conditions.
 */
#include "sim/EventCard.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/EventWidgets.h"
#include "state/ShengLing.h"

namespace td {
namespace {

constexpr Vec2 kCardSize{206, 400};
const Picture kLiveFace{Shape::RoundRect, palette::kGold, palette::kGoldPale, ""};
const Picture kDeadFace{Shape::RoundRect, Color::Rgb(0x4a4d5e), Color::Rgb(0x6e7080), ""};

}  // namespace

// The kind is kept by reference, so it must outlive the card, as the static kKind objects do.
EventCard::EventCard(const Kind& k, std::shared_ptr<ShengLing> sl) : kind(k), shengling(std::move(sl)) {}

Node& EventCard::CardNode(Node& parent, const char* nodeName) {
    // Children already marked for destruction are not counted, so after a clear the names start
    // again at _0 even while the old cards are still in the container.
    const std::size_t place = events::LiveChildren(parent).size();
    Node& node = ui::Box(parent, std::string(nodeName) + "_" + std::to_string(place), {0, 0}, kCardSize);
    node.scale = {1, 1, 1};
    return node;
}

void EventCard::Build() {
    Node& card = GetNode();
    card.Add<Image>(Picture{Shape::Panel, palette::kPanelLight, palette::kGold, ""});
    Picture face = shengling ? events::RacePicture(*shengling) : Picture{Shape::Disc, palette::kTextDim, {}, ""};
    ui::Picture(card, "icon", {0, -126}, {112, 112}, face);
    nameTxt = &ui::Label(card, "nameTxt", {0, -44}, {196, 40}, "", 26, palette::kText);
    zhanliTxt = &ui::Label(card, "zhanliTxt", {0, -4}, {196, 32}, "", 22, palette::kGoldPale);
    numTxt = &ui::Label(card, "numTxt", {0, 28}, {196, 32}, "", 22, palette::kGoldPale);
    ui::Picture(card, "costIcon", {-26, 100}, {30, 30}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    costTxt = &ui::Label(card, "costTxt", {14, 100}, {60, 32}, std::to_string(kind.cost), 24, palette::kGoldPale);

    button = &ui::TextButton(card, kind.buttonName, {0, 156}, {170, 58}, kind.actionLabel, 26);
    Node& btn = button->GetNode();
    buttonImg = btn.Get<Image>();
    buttonTxt = btn.Find("Text")->Get<Text>();
    redImg = &ui::Picture(btn, "redImg", {76, -24}, {22, 22}, Picture{Shape::Disc, palette::kCrimson, {}, ""}).GetNode();
    // A greyed-out button says why: the card was used, or origin does not cover it.
    button->refusal = [this] { return std::string(Used() ? kind.usedLabel : "本源不足"); };
    // A tap that arrives before the frame refresh caught up (two taps in one frame) is refused here too.
    button->AddListener([this] {
        // Both conditions are read afresh, since interactable may be a frame old.
        if (Used() || !UIManagers::instance->purse.CanAfford(Currency::BenYuan, kind.cost)) return;
        OnButton();
        RefreshButton();
    });

    // The derived card adds its widgets once the shared ones exist. This cannot move into the
    // constructor, where a virtual call would not reach the derived class.
    OnBuilt();
    RefreshTexts();
    RefreshButton();
}

void EventCard::Tick() { RefreshButton(); }

void EventCard::RefreshTexts() {
    if (!shengling) return;
    const ShengLing& sl = *shengling;
    events::ShowColouredName(*nameTxt, sl);
    zhanliTxt->SetJoinedText({"总战力 ", UIManagers::ExchangeReturnWan(ParseDecimal(sl.AllZhanLi), 0, 0, 0)});
    numTxt->SetJoinedText({"总数量 ", UIManagers::ExchangeReturnWan(ParseDecimal(sl.AllSum), 0, 0, 0)});
}

void EventCard::RefreshButton() {
    const bool live = !Used() && UIManagers::instance->purse.CanAfford(Currency::BenYuan, kind.cost);
    button->interactable = live;
    // The face and the red dot are redrawn only on a flip. The starting value -1 equals neither
    // state, so the first call draws them.
    if (shownLive_ == static_cast<int>(live)) return;
    shownLive_ = live ? 1 : 0;
    buttonImg->picture = live ? kLiveFace : kDeadFace;
    redImg->SetActive(live);
}

// On true the caller must set its used flag before the button is refreshed, or the card could
// still look live.
bool EventCard::Spend() {
    if (!UIManagers::instance->purse.Spend(Currency::BenYuan, kind.cost)) return false;
    buttonTxt->SetText(kind.usedLabel);
    return true;
}

}  // namespace td
