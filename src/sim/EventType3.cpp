/*
 * Takes payment before marking the card used and settling the battle; if the payment fails,
 * neither happens.
 */
#include "sim/EventType3.h"

#include "sim/GameManagers.h"

namespace td {

const EventCard::Kind EventType3::kKind{"EventType3", "bihuBtn", "偏袒", "已偏袒", 10};

EventType3& EventType3::Create(Node& parent, std::shared_ptr<ShengLing> sl) {
    return EventCard::Create<EventType3>(parent, std::move(sl));
}

void EventType3::BiHuBtn() {
    if (!Spend()) return;
    isBihu = true;
    GameManagers::instance->JudgeFightResult();
}

}  // namespace td
