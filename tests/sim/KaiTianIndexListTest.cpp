// The card indices a stage draws from: taking by place and by value must leave exactly what erasing from a plain
// list leaves, in the same order, whatever the size.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/Random.h"
#include "sim/KaiTianIndexList.h"

namespace td::test {
namespace {

std::vector<int> Contents(const KaiTianIndexList& list) {
    std::vector<int> out;
    for (std::size_t i = 0; i < list.size(); ++i) out.push_back(list.At(i));
    return out;
}

TEST(KaiTianIndexListTest, TakesAsAListThatErasesWould) {
    for (const int n : {0, 1, 2, 3, 5, 8, 24, 100, 1023, 1024, 1025}) {
        SCOPED_TRACE(n);
        KaiTianIndexList list;
        list.Reset(static_cast<std::size_t>(n));
        std::vector<int> model(static_cast<std::size_t>(n));
        std::iota(model.begin(), model.end(), 0);
        EXPECT_EQ(Contents(list), model);
        Random random(static_cast<std::uint64_t>(n) + 7);
        while (!model.empty()) {
            // By turns a draw by place and a removal by value (one already gone now and then).
            const int pos = random.Range(0, static_cast<int>(model.size()) - 1);
            ASSERT_EQ(list.TakeAt(static_cast<std::size_t>(pos)), model[static_cast<std::size_t>(pos)]);
            model.erase(model.begin() + pos);
            const int value = random.Range(0, n - 1);
            list.Remove(value);
            std::erase(model, value);
            ASSERT_EQ(list.size(), model.size());
            if (!model.empty()) {
                ASSERT_EQ(list.At(0), model.front());
            }
        }
        EXPECT_TRUE(list.empty());
        EXPECT_TRUE(Contents(list).empty());
    }
}

TEST(KaiTianIndexListTest, AResetListIsWholeAgain) {
    KaiTianIndexList list;
    list.Reset(6);
    list.Remove(0);
    list.TakeAt(2);
    list.Remove(-1);  // not an index: nothing happens
    list.Remove(6);
    EXPECT_EQ(Contents(list), (std::vector<int>{1, 2, 4, 5}));
    list.Reset(3);
    EXPECT_EQ(Contents(list), (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace td::test
