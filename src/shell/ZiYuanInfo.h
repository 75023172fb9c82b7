#pragma once
#include <array>
#include <string>
#include <string_view>

namespace td {

// What each value of the top bar is, where it comes from and what it buys: the five entries of the counter
// pop-up, and for a currency the refusal that names its want and where to get more.
struct ZiYuanInfo {
    const char* box;       // the top-bar box a tap opens it from
    const char* title;
    const char* what;      // what it is
    const char* from;      // where it comes from
    const char* buys;      // what it buys or brings
    const char* shortage;  // the refusal for want of it ("灵气不足"), or null
    const char* getHint;   // where to get more, told under that refusal
    std::string (*status)();  // the current rate or state, when there is one worth a line

    static const std::array<ZiYuanInfo, 5>& All();
    // The entry of a top-bar box, or null.
    static const ZiYuanInfo* OfBox(std::string_view box);
    // Where to get more of what a refusal says is lacking; empty for any other text.
    static std::string_view WhereToGet(std::string_view refusal);

    // Spiritual energy from the absorption point a second while its window is open (payouts every third
    // second, 150 to 249 each, raised 10 % a world level and a level of 造化法则), 0 while it is closed.
    static long long AbsorbPerSecond(int level, int zaoHua, int windowLeft);
};

}  // namespace td
