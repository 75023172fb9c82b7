// Giving a race a catalogue entry, or paying origin for one it already owns.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "shell/Gifts.h"
#include "shell/UIManagers.h"
#include "state/CatalogRecords.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

TEST(GiftOriginTest, PowerOfTwoOfTheGradeLessOneWithinTheRangeOfACount) {
    struct Case {
        int lv;
        std::int64_t origin;
    };
    const Case cases[] = {{INT_MIN, 0}, {-1, 0}, {0, 0}, {1, 1}, {2, 2}, {6, 32},
                          {33, std::int64_t{1} << 32}, {63, std::int64_t{1} << 62}, {64, std::int64_t{1} << 62},
                          {INT_MAX, std::int64_t{1} << 62}};
    for (const Case& c : cases) EXPECT_EQ(GiftOrigin(c.lv), c.origin) << "lv " << c.lv;
}

MiFa Art(int lv, const char* name, int effect) {
    MiFa art;
    art.lv = lv;
    art.name = name;
    art.effect = effect;
    return art;
}

class GiveGiftTest : public GameFixture {
protected:
    void SetUp() override { Start(); }
};

TEST_F(GiveGiftTest, ANewNameJoinsTheListAndAnOwnedNamePaysOriginInstead) {
    UIManagers& ui = *UIManagers::instance;
    ui.purse.Set(Currency::BenYuan, 100);
    std::vector<MiFa> owned{Art(3, "玄冰诀", 12)};
    EXPECT_TRUE(GiveGift(owned, Art(4, "烈火诀", 20)));
    EXPECT_EQ(owned.size(), 2u);
    EXPECT_EQ(ui.benYuan, 100);

    // Owned by name: the list stays as it is, whatever the grade and effect of the copy.
    EXPECT_FALSE(GiveGift(owned, Art(5, "玄冰诀", 99)));
    EXPECT_EQ(owned.size(), 2u);
    EXPECT_EQ(owned[0].effect, 12);
    EXPECT_EQ(ui.benYuan, 116);

    EXPECT_FALSE(GiveGift(owned, Art(5, "烈火诀", 20), 3));
    EXPECT_EQ(ui.benYuan, 119);
}

}  // namespace
}  // namespace td::test
