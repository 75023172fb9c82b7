/*
 * Turns a treasure's kind, level and lv into its picture, effect text and refund; the pictures
 * come from a shared list that lookups can use once it has been filled.
 */
#include "resources/ZhiBaoLook.h"

#include <algorithm>

#include "resources/ResourceTables.h"
#include "shell/UIManagers.h"

namespace td::zhibao {

void FillImageList() {
    UIManagers* ui = UIManagers::instance;
    if (!ui || !ui->zhibaoImgList.empty()) return;
    // Rows of four, six, ten: the table's grades, the picture tinted by the grade it belongs to.
    static constexpr int kLevelOfRow[] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3};
    for (int i = 0; i < 44; ++i) {
        // Rows 0 to 13 read the table; after that each level takes ten rows, so row 24 gives 4 +
        // 10 / 10 = 5 and row 43 gives 6.
        const int level = i < 14 ? kLevelOfRow[i] : 4 + (i - 14) / 10;
        const Color c = tables::GradeColor(level - 1);
        const Shape shape = i % 2 == 0 ? Shape::Gem : Shape::Orb;
        ui->zhibaoImgList.push_back(Picture{shape, c, Color::Rgb(0xffffff), ""});
    }
}

Picture Image(const ZhiBao& z) {
    const UIManagers* ui = UIManagers::instance;
    const int index = z.level > 2 ? 8 : z.imgIndex;
    if (ui && index >= 0 && static_cast<std::size_t>(index) < ui->zhibaoImgList.size())
        return ui->zhibaoImgList[static_cast<std::size_t>(index)];
    // Reached without a UI manager, with an unfilled list or with an index outside it.
    return Picture{Shape::Gem, tables::GradeColor(z.level - 1), Color::Rgb(0xffffff), ""};
}

std::string CardEffect(const ZhiBao& z) {
    if (z.type == kFuZe) return "对应种族所有生灵战力\n+" + std::to_string(z.lv + z.level * 10) + "%";
    // At level 3 and lv 4 this gives 24%, against 34% for a blessing.
    return "对应种族所有生灵境界\n突破机率+" + std::to_string(z.lv + z.level * 10 - 10) + "%";
}

// The clamp keeps the shift between 0 and 40, so level 0 gives 1 and level 6 gives 32.
long long ReturnValue(int level) { return 1LL << std::clamp(level - 1, 0, 40); }

}  // namespace td::zhibao
