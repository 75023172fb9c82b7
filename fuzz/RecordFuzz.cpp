// Feeds arbitrary text to the save record loaders. Nothing may crash, and whatever a load keeps must come back
// unchanged from a save and a second load, with nothing left to repair: load, save, load equal.
// The first byte picks the record; the rest is the file's text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/JsonRecord.h"
#include "state/Data.h"
#include "state/DongTianList.h"
#include "state/LoginData.h"
#include "state/OwnAllData.h"
#include "state/SaveRecovery.h"
#include "state/ShengLing.h"
#include "state/TongJi.h"
#include "state/ZhiBaoList.h"
#include "state/ZzQiangZhe.h"

namespace {

template <class T>
void RoundTrip(std::string_view text, const T& firstRun = T{}) {
    T first{};
    std::vector<std::string> damaged;
    if (!td::SaveRecovery::Load(text, first, firstRun, damaged)) return;
    const std::string saved = td::json::Write(first);
    T second{};
    std::vector<std::string> again;
    if (!td::SaveRecovery::Load(saved, second, firstRun, again)) __builtin_trap();  // the save must load
    if (!again.empty()) __builtin_trap();                                           // with nothing to repair
    if (td::json::Write(second) != saved) __builtin_trap();                         // and equal
    T strict{};
    if (!td::json::Read(saved, strict) || td::json::Write(strict) != saved) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 8) {
        case 0: RoundTrip<td::Data>(text, td::Data::FirstRun()); break;
        case 1: RoundTrip<td::LoginData>(text, td::LoginData::FirstRun("2026-12-23 10:00:00")); break;
        case 2: RoundTrip<td::OwnAllData>(text, td::OwnAllData::FirstRun()); break;
        case 3: RoundTrip<td::AllShengLingManagers>(text); break;
        case 4: RoundTrip<td::ZzQiangZhe>(text); break;
        case 5: RoundTrip<td::ZhiBaoList>(text); break;
        case 6: RoundTrip<td::DongTianList>(text); break;
        default: RoundTrip<td::TongJi>(text); break;
    }
    return 0;
}
