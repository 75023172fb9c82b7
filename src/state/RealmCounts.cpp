/*
 * Reads and changes the head-counts a race keeps as decimal strings, converting to 64-bit integers
 * for the arithmetic. Reading leaves a short record as it is; both writers go through Realm, which
 * pads it first.
 */
#include "state/RealmCounts.h"

#include <climits>

#include "engine/Decimal.h"

namespace td {

namespace {

constexpr std::size_t kRealms = 8;

std::string* Realm(ShengLing& sl, std::size_t realm) {
    if (realm >= kRealms) return nullptr;
    // A record with three counts gains five "0" entries, so any index below 8 can be addressed
    // afterwards.
    if (sl.jingJieNums.size() < kRealms) sl.jingJieNums.resize(kRealms, "0");
    return &sl.jingJieNums[realm];
}

}  // namespace

std::int64_t RealmCount(const ShengLing& sl, std::size_t realm) {
    return realm < sl.jingJieNums.size() ? ParseDecimal(sl.jingJieNums[realm]) : 0;
}

void AddToRealm(ShengLing& sl, std::size_t realm, std::int64_t beings) {
    std::string* count = Realm(sl, realm);
    if (!count) return;
    std::int64_t sum = 0;
    // A sum overflows only when both numbers have the same sign, so the sign of beings tells which
    // limit was passed.
    if (__builtin_add_overflow(ParseDecimal(*count), beings, &sum)) sum = beings > 0 ? INT64_MAX : INT64_MIN;
    *count = ToDecimal(sum);
}

void TakeFromRealm(ShengLing& sl, std::size_t realm, std::int64_t beings) {
    std::string* count = Realm(sl, realm);
    if (!count) return;
    std::int64_t rest = 0;
    // Subtraction reverses the limits: taking a positive number can only overflow downwards. There
    // is no stop at zero.
    if (__builtin_sub_overflow(ParseDecimal(*count), beings, &rest)) rest = beings > 0 ? INT64_MIN : INT64_MAX;
    *count = ToDecimal(rest);
}

}  // namespace td
