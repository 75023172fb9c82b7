/*
 * Turns a cave heaven's record into its income, effect text and picture.
 */
#include "resources/DongTianLook.h"

#include "shell/Palette.h"
#include "state/CSVTest.h"

namespace td {

// Level 1 pays the bare effect and each further level adds 2000, so level 3 pays effect + 4000.
long long DongTianIncome(const DongTian& cave) { return static_cast<long long>(cave.effect) + 2000LL * cave.lv - 2000; }

std::string DongTianEffect(const DongTian& cave) {
    if (cave.type == "灵气加成") return "每60秒灵气+" + std::to_string(DongTianIncome(cave));
    const ZhongZhu* row = CSVTest::instance->_InfoZhongZhu.Find(cave.worldLv);
    if (!row) return {};
    // This cave's share alone; DongTianClock sums the shares and caps them at 90.
    return row->name1 + "、" + row->name2 + "、" + row->name3 + "、" + row->name4 + "各境界突破时间-" +
           std::to_string(cave.effect * cave.lv) + "%";
}

Picture CavePicture(const DongTian& cave) {
    const bool income = cave.type == "灵气加成";
    return Picture{Shape::Spiral, income ? palette::kAzure : palette::kJade, palette::kGoldPale, ""};
}

}  // namespace td
