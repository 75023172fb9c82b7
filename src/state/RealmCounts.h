#pragma once
#include <cstddef>
#include <cstdint>

#include "state/ShengLing.h"

namespace td {

// The head-count of one realm of a race (0 when the record has no such realm).
std::int64_t RealmCount(const ShengLing& sl, std::size_t realm);
// Adds beings to one realm (0 to 7) of a race, filling a short record up to eight realms first. The count stops
// at the largest (or smallest) value a record holds instead of wrapping round into a count the game would throw
// away. Every birth, gift of beings, breakthrough and rebirth goes through here.
void AddToRealm(ShengLing& sl, std::size_t realm, std::int64_t beings);
// Takes beings from one realm, with the same bound.
void TakeFromRealm(ShengLing& sl, std::size_t realm, std::int64_t beings);

}  // namespace td
