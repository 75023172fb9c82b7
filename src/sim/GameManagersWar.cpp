#include "engine/Decimal.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "sim/EventType3.h"
#include "sim/EventWidgets.h"
#include "sim/GameManagers.h"
#include "state/ShengLing.h"

namespace td {

void GameManagers::JudgeFightResult() {
    if (!pos) return;
    // Card 0 holds race A and card 1 race B, in the order they were created.
    EventType3* cards[2] = {nullptr, nullptr};
    std::size_t found = 0;
    for (const auto& child : pos->Children()) {
        if (child->PendingDestroy()) continue;
        if (auto* card = child->Get<EventType3>(); card && found < 2) cards[found++] = card;
    }
    if (found < 2 || !cards[0]->shengling || !cards[1]->shengling) return;
    ShengLing& a = *cards[0]->shengling;
    ShengLing& b = *cards[1]->shengling;

    auto announce = [this](const ShengLing& winner) {
        if (fightResultTxt) fightResultTxt->SetText(events::ColouredName(winner) + "获胜");
        if (fightResultPanel) fightResultPanel->SetActive(true);
    };
    if (cards[0]->isBihu) {
        FightDeadResult(a, b);
        announce(a);
    } else if (cards[1]->isBihu) {
        FightDeadResult(b, a);
        announce(b);
    } else if (ParseDecimal(b.AllZhanLi) >= ParseDecimal(a.AllZhanLi)) {
        FightDeadResult(b, a);  // a tie goes to card 1
    } else {
        FightDeadResult(a, b);
    }
    // The war event ends on the cycle's next step, which decides the battle once more.
    eventTimer = 0;
}

void GameManagers::FightDeadResult(ShengLing& s1, ShengLing& s2) {
    events::ClearChildren(fightTxtPos);
    const std::string winner = BreakthroughReport(s1, 5, 1);
    if (fightTxtPos) events::AddTextRow(*fightTxtPos, "eventTxt3", winner);
    const std::string loser = BreakthroughReport(s2, 1, 5);
    if (fightTxtPos) events::AddTextRow(*fightTxtPos, "eventTxt3", loser);
}

}  // namespace td
