// The purse: what earning and spending do at the edges of each currency's range.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "shell/Purse.h"

namespace td::test {
namespace {

// Drives a Purse over three balances that live outside it, and checks both what the purse reports
// and what the fields then hold. The purse works on these fields directly, so a test may write a
// field and read it through the purse, or the reverse. The fields stand before the purse because
// members are initialised in declaration order. Each case builds its own Wallet.
struct Wallet {
    std::int64_t lingQi = 0;
    std::int64_t benYuan = 0;
    int wordsYiZhi = 0;
    Purse purse{lingQi, benYuan, wordsYiZhi};
};

// YiZhi is an int and wraps at 32 bits, though amounts are passed as 64-bit. INT64_MAX - 1 plus 3
// passes the top by two and lands on INT64_MIN + 1. Signed overflow is undefined in C++, so a
// plain signed addition would not guarantee these results.
TEST(PurseTest, EarningWrapsAtTheWidthOfEachCurrency) {
    struct Case {
        Currency currency;
        std::int64_t start, amount, expected;
    };
    const Case cases[] = {
        {Currency::LingQi, 5, 7, 12},
        {Currency::LingQi, INT64_MAX, 1, INT64_MIN},
        {Currency::BenYuan, INT64_MAX - 1, 3, INT64_MIN + 1},
        {Currency::YiZhi, 5, 10, 15},
        {Currency::YiZhi, INT_MAX, 1, INT_MIN},
    };
    for (const Case& c : cases) {
        Wallet w;
        w.purse.Set(c.currency, c.start);
        w.purse.Earn(c.currency, c.amount);
        EXPECT_EQ(w.purse.Get(c.currency), c.expected) << static_cast<int>(c.currency) << " from " << c.start;
    }
}

TEST(PurseTest, SpendingPaysOnlyWhatIsCoveredAndTouchesNoOtherCurrency) {
    struct Case {
        std::int64_t held, price;
        bool pays;
        std::int64_t after;
    };
    const Case cases[] = {{100, 99, true, 1}, {100, 100, true, 0}, {100, 101, false, 100}, {0, 0, true, 0}};
    for (const Currency currency : {Currency::LingQi, Currency::BenYuan, Currency::YiZhi}) {
        for (const Case& c : cases) {
            Wallet w;
            w.lingQi = w.benYuan = w.wordsYiZhi = 7;
            w.purse.Set(currency, c.held);
            EXPECT_EQ(w.purse.CanAfford(currency, c.price), c.pays);
            EXPECT_EQ(w.purse.Spend(currency, c.price), c.pays) << c.held << " for " << c.price;
            EXPECT_EQ(w.purse.Get(currency), c.after);
            // The two currencies not under test hold 7 each, hence 14.
            EXPECT_EQ(w.lingQi + w.benYuan + w.wordsYiZhi, 14 + c.after);
        }
    }
}

}  // namespace
}  // namespace td::test
