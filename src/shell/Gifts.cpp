/*
 * Computes a duplicate gift's payback, for example 8 at lv 4.
 */
#include "shell/Gifts.h"

namespace td {

std::int64_t GiftOrigin(int lv) {
    if (lv < 1) return 0;
    return std::int64_t{1} << (lv - 1 > 62 ? 62 : lv - 1);
}

}  // namespace td
