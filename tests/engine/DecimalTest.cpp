/*
 * Checks the conversions between decimal text and integers, which differ in how they report bad
 * text. ParseDecimal answers 0 and logs one line quoting the text, while ParseInt32 answers
 * nullopt and logs nothing, leaving the caller to react. Both take a whole cell only: no spaces,
 * plus sign, fraction or trailing letters. A fresh LogCapture for each case keeps the counts of
 * log lines apart.
 */
#include "engine/Decimal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/Log.h"

namespace {

TEST(DecimalParse, GoodTextsGiveTheirValueWithoutLogging) {
    struct Case {
        const char* text;
        std::int64_t value;
    };
    const Case cases[] = {
        {"0", 0},
        {"2000", 2000},
        {"-5", -5},
        {"007", 7},
        {"2147483648", 2147483648LL},
        {"100000000000000", 100000000000000LL},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        td::LogCapture log;
        EXPECT_EQ(td::ParseDecimal(c.text), c.value);
        EXPECT_TRUE(log.Lines().empty());
        // The round trip starts from the value, not the text, because "007" is written back as
        // "7".
        EXPECT_EQ(td::ParseDecimal(td::ToDecimal(c.value)), c.value);
    }
}

TEST(DecimalParse, BadTextsGiveZeroAndAreLogged) {
    // The two 19-digit numbers lie one step outside the 64-bit range, so overflow must be noticed
    // rather than wrapped.
    const char* cases[] = {"", "12a", "a12", " 5", "5 ", "+5", "-", "1.5", "1e3", "0x10",
                           "9223372036854775808", "-9223372036854775809", "99999999999999999999", "五"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        td::LogCapture log;
        EXPECT_EQ(td::ParseDecimal(text), 0);
        ASSERT_EQ(log.Lines().size(), 1u);
        std::string quoted = "\"";
        quoted.append(text).append("\"");
        EXPECT_TRUE(log.Contains(quoted));
    }
}

TEST(DecimalParse, HugeJunkIsLoggedShortened) {
    // The three bytes of the character sit at offsets 62 to 64, so a cut at 63 or 64 bytes would
    // leave a broken character in the log.
    const std::string junk = std::string(62, '1') + "天" + std::string(1000, 'x');
    td::LogCapture log;
    EXPECT_EQ(td::ParseDecimal(junk), 0);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_LT(log.Lines()[0].size(), 120u);
    EXPECT_TRUE(log.Contains(std::string(62, '1') + "\"..."));  // cut before the split character
}

TEST(DecimalToText, PlainDecimal) {
    EXPECT_EQ(td::ToDecimal(0), "0");
    EXPECT_EQ(td::ToDecimal(-20000), "-20000");
    EXPECT_EQ(td::ToDecimal(2147483648LL), "2147483648");
    EXPECT_EQ(td::ToDecimal(INT64_MAX), "9223372036854775807");
    // INT64_MIN has no positive counterpart in 64 bits, so negating it before writing digits would
    // overflow.
    EXPECT_EQ(td::ToDecimal(INT64_MIN), "-9223372036854775808");
}

TEST(DecimalInt32, StrictWholeCell) {
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    const Case cases[] = {
        {"0", 0},
        {"42", 42},
        {"-5", -5},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"", std::nullopt},
        {"12a", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"+1", std::nullopt},
        {"1.0", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        td::LogCapture log;
        EXPECT_EQ(td::ParseInt32(c.text), c.value);
        EXPECT_TRUE(log.Lines().empty());
    }
}

}  // namespace
