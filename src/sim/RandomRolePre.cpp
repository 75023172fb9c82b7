/*
 * Offers protection from a disaster card's losses: Create draws the percentage, OnBuilt prints it,
 * and a paid tap sets isBihu, which Used reports. ShengLingDead does the killing with the
 * percentage its caller passes, not with deadPro, and does not check isBihu itself.
 */
#include "sim/RandomRolePre.h"

#include <algorithm>

#include "engine/Decimal.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/ShengLing.h"

namespace td {

const EventCard::Kind RandomRolePre::kKind{"RandomRolePre", "bihuBtn", "庇护", "已庇护", 10};

RandomRolePre::RandomRolePre(std::shared_ptr<ShengLing> sl, int dead) : EventCard(kKind, std::move(sl)), deadPro(dead) {}

RandomRolePre& RandomRolePre::Create(Node& parent, std::shared_ptr<ShengLing> sl, Random& random) {
    const int dead = std::clamp(random.Range(1, 10), 1, 10);
    return EventCard::Create<RandomRolePre>(parent, std::move(sl), dead);
}

void RandomRolePre::OnBuilt() {
    deadTxt = &ui::Label(GetNode(), "deadTxt", {0, 62}, {196, 32}, "预计" + std::to_string(deadPro) + "%殒命", 22,
                         palette::kCrimson);
}

void RandomRolePre::BiHuBtn() {
    if (!Spend()) return;
    isBihu = true;
}

void RandomRolePre::ShengLingDead(int dead) {
    if (!shengling) return;
    for (std::string& entry : shengling->jingJieNums) {
        const std::int64_t count = ParseDecimal(entry);
        // Counts are stored as decimal text, so each is parsed, reduced and written back: "155" at
        // 10 percent loses 15 and becomes "140".
        entry = ToDecimal(WrapSub(count, PercentOf(count, dead)));
    }
}

}  // namespace td
