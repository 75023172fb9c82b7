#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace td {

// A local calendar date and time to the second.
struct DateTime {
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    // "2026-12-23 14:37:55"
    std::string ToString() const;
    // "20261223-143755", for file names
    std::string ToCompactString() const;
    // Parses "YYYY-MM-DD HH:MM:SS" (also with 'T' or '/' separators); nullopt if it is not a valid time.
    static std::optional<DateTime> Parse(std::string_view text);
    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone involved).
    std::int64_t ToSeconds() const;
    static DateTime FromSeconds(std::int64_t seconds);
    friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace td
