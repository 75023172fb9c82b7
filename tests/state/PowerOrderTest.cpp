// The order by combat power is the order a bubble sort that swaps only a weaker first neighbour gives: highest
// first, equal powers in their old order, whole numbers compared, not texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Decimal.h"
#include "engine/Random.h"
#include "state/PowerOrder.h"

namespace td::test {
namespace {

using Races = std::vector<std::shared_ptr<ShengLing>>;

Races BubbleSorted(Races arr) {
    for (std::size_t pass = 0; pass + 1 < arr.size(); ++pass)
        for (std::size_t i = 0; i + 1 < arr.size() - pass; ++i)
            if (ParseDecimal(arr[i]->AllZhanLi) < ParseDecimal(arr[i + 1]->AllZhanLi)) std::swap(arr[i], arr[i + 1]);
    return arr;
}

TEST(PowerOrderTest, GivesTheBubbleSortsOrderWithManyTies) {
    for (const int n : {0, 1, 2, 7, 300}) {
        SCOPED_TRACE(n);
        Random random(static_cast<std::uint64_t>(n) + 3);
        Races races;
        for (int i = 0; i < n; ++i) {
            races.push_back(std::make_shared<ShengLing>());
            // Few distinct powers, so most races tie with others; some differ only as numbers ("9" and "10").
            races.back()->AllZhanLi = std::to_string(random.Range(-3, 12));
        }
        const Races expected = BubbleSorted(races);
        SortByPower(races);
        EXPECT_EQ(races, expected);
    }
}

TEST(PowerOrderTest, AnEmptyEntryGoesLast) {
    Races races{nullptr, std::make_shared<ShengLing>()};
    races[1]->AllZhanLi = "-5";
    const auto race = races[1];
    SortByPower(races);
    EXPECT_EQ(races[0], race);
    EXPECT_EQ(races[1], nullptr);
}

}  // namespace
}  // namespace td::test
