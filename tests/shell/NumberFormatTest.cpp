// The large-number, percentage and time texts every screen shows.
#include <cstdint>
#include <limits>

#include <gtest/gtest.h>

#include "engine/Text.h"
#include "shell/UIManagers.h"

namespace td {
namespace {

// Table-driven checks of the static formatters in UIManagers, run without starting a game. Each
// row pairs an input with its exact text, read from the Text a formatter filled or from the string
// it returned. The unit steps are 万 (ten thousand), 亿, 兆 and 万兆, and digits past the first decimal
// are cut, so 19999 gives 1.9万. Negative numbers stay plain digits at any size.
TEST(NumberFormatTest, LargeNumbersTruncateToOneDecimalOfTheirUnit) {
    const struct {
        std::int64_t n;
        const char* shown;     // ExchangeWan
        const char* returned;  // ExchangeReturnWan
    } cases[] = {
        {0, "0", "0"},
        {9999, "9999", "9999"},
        {10000, "1.0万", "1.0万"},
        {12345, "1.2万", "1.2万"},
        {19999, "1.9万", "1.9万"},
        {99999999, "9999.9万", "9999.9万"},
        {100000000, "1.0亿", "1.0亿"},
        {123456789, "1.2亿", "1.2亿"},
        {999999999999, "9999.9亿", "9999.9亿"},
        {1000000000000, "1.0兆", "1.0兆"},
        {15000000000000000, "1.5万兆", "1.5万兆"},
        {1009999999999999999, "100.9万兆", "100.9万兆"},
        {1010000000000000000, "100.0万兆", "101.0万兆"},
        {2000000000000000000, "100.0万兆", "200.0万兆"},
        {std::numeric_limits<std::int64_t>::max(), "100.0万兆", "922.3万兆"},
        {-5, "-5", "-5"},
        {-20000, "-20000", "-20000"},
    };
    for (const auto& c : cases) {
        Text label;
        UIManagers::ExchangeWan(label, c.n, 0, 0, 0, "");
        EXPECT_EQ(label.GetText(), c.shown) << c.n;
        // The two forms part only at the top: ExchangeWan holds at 100.0万兆 once the value reaches
        // 101万兆, while ExchangeReturnWan goes on to 922.3万兆.
        EXPECT_EQ(UIManagers::ExchangeReturnWan(c.n, 0, 0, 0), c.returned) << c.n;
    }
}

TEST(NumberFormatTest, ExchangeWanAppendsTheCallersWord) {
    Text label;
    UIManagers::ExchangeWan(label, 12345, 0, 0, 0, "位");
    EXPECT_EQ(label.GetText(), "1.2万位");
    UIManagers::ExchangeWan(label, 8, 0, 0, 0, "位");
    EXPECT_EQ(label.GetText(), "8位");
}

// The tie is judged on the short decimal value. As a binary float 12.345f lies slightly above the
// half, yet 12.34% is expected. Trailing zeros are dropped.
TEST(NumberFormatTest, PercentagesRoundHalvesToEven) {
    const struct {
        float num;
        const char* shown;
    } cases[] = {{0, "0%"}, {0.125f, "0.12%"}, {0.135f, "0.14%"}, {12.345f, "12.34%"}, {37.5f, "37.5%"},
                 {100, "100%"}, {0.9f, "0.9%"}, {55.55f, "55.55%"}};
    for (const auto& c : cases) {
        Text label;
        UIManagers::ExchangePrecent(label, c.num);
        EXPECT_EQ(label.GetText(), c.shown) << c.num;
    }
}

// Minutes never fold into hours: 6000 seconds is 100:00.
TEST(NumberFormatTest, TimesAreMinutesAndSeconds) {
    const struct {
        int seconds;
        const char* shown;
    } cases[] = {{0, "00:00"},  {59, "00:59"},  {60, "01:00"},   {599, "09:59"},
                 {600, "10:00"}, {3600, "60:00"}, {180, "03:00"}, {6000, "100:00"}};
    for (const auto& c : cases) EXPECT_EQ(UIManagers::UpdateTime(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace td
