// Adding beings to a realm and taking them away: one bound for every birth, breakthrough and rebirth.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "state/RealmCounts.h"

namespace td::test {
namespace {

using Counts = std::vector<std::string>;

// Each case works on a fresh race and compares the whole list afterwards, so a change to a
// neighbouring realm fails as well.
TEST(RealmCountsTest, AddingAndTakingStopAtTheBoundsOfACount) {
    struct Case {
        const char* what;
        Counts before;
        std::size_t realm;
        std::int64_t beings;  // added when positive in `add`, taken otherwise
        bool add;
        Counts after;
    };
    const Counts zeros(8, "0");
    auto with = [&](std::size_t realm, const char* value) {
        Counts c = zeros;
        c[realm] = value;
        return c;
    };
    // Near the top, 9223372036854775700 + 200 would pass the 64-bit maximum, so the count stops at
    // 9223372036854775807 and does not wrap to a negative number. Taking 100 from
    // -9223372036854775800 stops at the minimum in the same way. Realm indexes run from 0 to 7, so
    // index 8 changes nothing, while the one-entry record is first filled with zeros and then gets
    // 7 at index 3.
    const Case cases[] = {
        {"a plain birth", with(2, "100"), 2, 50, true, with(2, "150")},
        {"a short record grows to eight realms", {"5"}, 3, 7, true, {"5", "0", "0", "7", "0", "0", "0", "0"}},
        {"no ninth realm", with(0, "1"), 8, 7, true, with(0, "1")},
        {"near the top the count stops there", with(5, "9223372036854775700"), 5, 200, true,
         with(5, "9223372036854775807")},
        {"a plain loss", with(1, "100"), 1, 30, false, with(1, "70")},
        {"taking below the bottom stops there", with(4, "-9223372036854775800"), 4, 100, false,
         with(4, "-9223372036854775808")},
        {"taking a negative number adds, with the same bound", with(7, "9223372036854775800"), 7, -100, false,
         with(7, "9223372036854775807")},
    };
    for (const Case& c : cases) {
        ShengLing sl;
        sl.jingJieNums = c.before;
        if (c.add) {
            AddToRealm(sl, c.realm, c.beings);
        } else {
            TakeFromRealm(sl, c.realm, c.beings);
        }
        EXPECT_EQ(sl.jingJieNums, c.after) << c.what;
    }
}

// Index 2 lies past the end of this two-entry list and reads as 0. A stored negative count comes
// back as it is: reading does not clear it.
TEST(RealmCountsTest, AMissingRealmCountsAsNoBeings) {
    ShengLing sl;
    sl.jingJieNums = {"12", "-3"};
    EXPECT_EQ(RealmCount(sl, 0), 12);
    EXPECT_EQ(RealmCount(sl, 1), -3);
    EXPECT_EQ(RealmCount(sl, 2), 0);
}

}  // namespace
}  // namespace td::test
