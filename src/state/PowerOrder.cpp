/*
 * Sorts by moving the races into pairs with their parsed power, sorting the pairs and moving the
 * races back.
 */
#include "state/PowerOrder.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>

#include "engine/Decimal.h"

namespace td {

void SortByPower(std::vector<std::shared_ptr<ShengLing>>& races) {
    if (races.size() < 2) return;
    // Each power is parsed once, not at every comparison.
    std::vector<std::pair<std::int64_t, std::shared_ptr<ShengLing>>> byPower;
    byPower.reserve(races.size());
    for (auto& sl : races) {
        // The power is read before the pointer is moved on the next line, which leaves sl null.
        const std::int64_t power = sl ? ParseDecimal(sl->AllZhanLi) : std::numeric_limits<std::int64_t>::min();
        byPower.emplace_back(power, std::move(sl));
    }
    // Powers 500, null, 900, 500 come out as 900, the first 500, the second 500, null.
    std::stable_sort(byPower.begin(), byPower.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < races.size(); ++i) races[i] = std::move(byPower[i].second);
}

}  // namespace td
