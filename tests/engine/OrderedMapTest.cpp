/*
 * Checks that a map keyed by strings walks its entries in the order their keys were first set.
 * Entries copies a map into a vector of pairs, so one comparison covers both order and values.
 */
#include "engine/OrderedMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<std::string, int>> Entries(const td::OrderedMap<int>& map) {
    return {map.begin(), map.end()};
}

TEST(OrderedMap, KeepsInsertionOrderAndReplacesInPlace) {
    td::OrderedMap<int> map;
    EXPECT_TRUE(map.Empty());
    map.Set("b", 1);
    map.Set("a", 2);
    map.Set("c", 3);
    EXPECT_EQ(map.Set("a", 20), 20);
    using E = std::vector<std::pair<std::string, int>>;
    EXPECT_EQ(Entries(map), (E{{"b", 1}, {"a", 20}, {"c", 3}}));

    ASSERT_NE(map.Find("c"), nullptr);
    *map.Find("c") = 30;
    EXPECT_EQ(*std::as_const(map).Find("c"), 30);
    EXPECT_TRUE(map.Contains("b"));
    EXPECT_FALSE(map.Contains("B"));
    EXPECT_EQ(map.Find("z"), nullptr);

    EXPECT_TRUE(map.Erase("b"));
    EXPECT_FALSE(map.Erase("b"));
    // A key set again after being erased joins at the end, so "b" moves from first to last.
    map.Set("b", 4);
    EXPECT_EQ(Entries(map), (E{{"a", 20}, {"c", 30}, {"b", 4}}));
    EXPECT_EQ(map.Size(), 3u);
    map.Clear();
    EXPECT_TRUE(map.Empty());
}

}  // namespace
