#pragma once
#include <memory>

#include "sim/EventCard.h"

namespace td {

// A war card: favouring its race decides the battle for it at once.
class EventType3 : public EventCard {
public:
    static const Kind kKind;

    explicit EventType3(std::shared_ptr<ShengLing> sl) : EventCard(kKind, std::move(sl)) {}
    static EventType3& Create(Node& parent, std::shared_ptr<ShengLing> sl);

    // Favour: pays 10 origin and resolves the battle with this side as winner.
    void BiHuBtn();
    bool Used() const override { return isBihu; }

    bool isBihu = false;

protected:
    void OnButton() override { BiHuBtn(); }
};

}  // namespace td
