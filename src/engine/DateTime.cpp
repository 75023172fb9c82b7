/*
 * Converts between calendar fields, text and a count of seconds from 1970-01-01 00:00:00. Days are
 * the middle step: two helpers map a date to a day number and back, and the time of day is added
 * or split off at 86400 seconds a day, with no time zone involved. Parse checks the ranges of its
 * fields; ToSeconds takes them as they are.
 */
#include "engine/DateTime.h"

#include <charconv>
#include <cstdio>

namespace td {
namespace {

// Days from 1970-01-01 to a civil date (Howard Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 gives era -1 and year 399 within it.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // The fraction gives the days before a month counted from March: 0 for March, 31 for April, 61
    // for May.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146097 days. The last number makes 1970-01-01 day 0: 4 eras are
    // 584388 days, plus 135080 within the era.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil, through the same eras and March-based years.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days before dividing by 365. On an era's last day, 146096, the final term
    // keeps the year at 399 instead of 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(y + (m <= 2));
    month = static_cast<int>(m);
    day = static_cast<int>(d);
}

// The month must be 1 to 12, since it indexes the table. 2000 is a leap year, 1900 is not.
int DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

std::string DateTime::ToString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

std::string DateTime::ToCompactString() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", year, month, day, hour, minute, second);
    return buf;
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Six numbers separated by single non-digit characters.
    int values[6] = {};
    std::size_t pos = 0;
    for (int i = 0; i < 6; ++i) {
        if (i > 0) {
            if (pos >= text.size()) return std::nullopt;
            char sep = text[pos];
            // Dates take '-' or '/', even mixed, and leading zeros are optional: "2024-3/5
            // 7:08:09" passes.
            bool ok = (i < 3 && (sep == '-' || sep == '/')) || (i == 3 && (sep == ' ' || sep == 'T')) ||
                      (i > 3 && sep == ':');
            if (!ok) return std::nullopt;
            ++pos;
        }
        auto [end, ec] = std::from_chars(text.data() + pos, text.data() + text.size(), values[i]);
        // Also rejects a number too large for an int.
        if (ec != std::errc{} || end == text.data() + pos) return std::nullopt;
        pos = static_cast<std::size_t>(end - text.data());
    }
    if (pos != text.size()) return std::nullopt;
    DateTime t{values[0], values[1], values[2], values[3], values[4], values[5]};
    // The month is tested before DaysInMonth uses it as an index.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) || t.hour < 0 ||
        t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

std::int64_t DateTime::ToSeconds() const {
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 + hour * 3600 +
           minute * 60 + second;
}

DateTime DateTime::FromSeconds(std::int64_t seconds) {
    // Rounds down, so the rest stays within 0 to 86399: -1 gives day -1 and rest 86399, which is
    // 1969-12-31 23:59:59.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
    std::int64_t rest = seconds - days * 86400;
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

}  // namespace td
