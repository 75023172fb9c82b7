#pragma once
#include <string>
#include <vector>

#include "state/Data.h"
#include "state/DongTianList.h"
#include "state/LoginData.h"
#include "state/OwnAllData.h"
#include "state/ShengLing.h"
#include "state/TongJi.h"
#include "state/ZhiBaoList.h"

namespace td {

// The ranges the game itself keeps every saved number in. A value outside them (a negative count or price, a
// level outside its table, a seed count past the cap, a picture index with no picture) could never have been
// written by the game: it is a damaged field, put back to its first-run value and listed by its path.
// A record gains its bounds here: one Keep overload (records without one have no numbers to bound).
class SaveBounds {
public:
    template <class T>
    static void Keep(T&, const T&, std::vector<std::string>&) {}
    static void Keep(Data& d, const Data& firstRun, std::vector<std::string>& damaged);
    static void Keep(LoginData& d, const LoginData& firstRun, std::vector<std::string>& damaged);
    static void Keep(OwnAllData& d, const OwnAllData& firstRun, std::vector<std::string>& damaged);
    static void Keep(AllShengLingManagers& roster, const AllShengLingManagers&, std::vector<std::string>& damaged);
    static void Keep(ZhiBaoList& list, const ZhiBaoList&, std::vector<std::string>& damaged);
    static void Keep(DongTianList& list, const DongTianList&, std::vector<std::string>& damaged);
    // The history only counts up: every count is 0 or more.
    static void Keep(TongJi& t, const TongJi& firstRun, std::vector<std::string>& damaged);

    static constexpr int kSeedCap = 18;           // seeds held at most, all grades together
    static constexpr int kRaceMaxLevel = 5;       // a race's level on the inspection screen
    static constexpr int kRacePictures = 24;      // four races of each of the six grades
    static constexpr int kTreasureMaxLv = 10;     // a supreme treasure's upgrade level (0: worn down to nothing)
    static constexpr int kTreasurePictures = 44;  // one per row of the treasure table
    static constexpr int kCaveMaxLv = 5;          // a cave heaven's level
    static constexpr int kCavePictures = 24;      // one per row of the cave-heaven table
    static constexpr int kGrades = 6;
};

}  // namespace td
