/*
 * Charges for the bestowal first, then marks the card used, and only then grants the gifts and
 * opens the results. A failed payment leaves the card open for another try.
 */
#include "sim/EventType2.h"

#include "engine/Node.h"
#include "sim/GameManagers.h"

namespace td {

const EventCard::Kind EventType2::kKind{"EventType2", "enCiBtn", "恩赐", "已恩赐", 20};

EventType2& EventType2::Create(Node& parent, std::shared_ptr<ShengLing> sl) {
    return EventCard::Create<EventType2>(parent, std::move(sl));
}

void EventType2::EnCiBtn() {
    if (!Spend()) return;
    isEnCi = true;
    GameManagers& gm = *GameManagers::instance;
    gm.EventThree();
    if (gm.resultPanel) gm.resultPanel->SetActive(true);
}

void EventType2::Tick() {
    RefreshTexts();
    EventCard::Tick();
}

}  // namespace td
