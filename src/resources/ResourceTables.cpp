/*
 * Turns a kind and a grade into the colour, name or picture that the resource screens show. Grades
 * run from 0 to 5; the look-ups differ in how they treat others, as colours clamp and names come
 * back empty.
 */
#include "resources/ResourceTables.h"

#include "resources/CloneManager.h"

namespace td::tables {

Color GradeColor(int grade) {
    static constexpr std::uint32_t kColors[] = {0xFFFFFF, 0x00FF00, 0x00C8FF, 0xC200CD, 0xFFC700, 0xFF5B00};
    // Grade -2 therefore gets the first colour and grade 9 the last.
    return Color::Rgb(kColors[grade < 0 ? 0 : grade > 5 ? 5 : grade]);
}

const char* At(const Six& list, int grade) { return grade >= 0 && grade < 6 ? list[static_cast<std::size_t>(grade)] : ""; }

std::string SeedEntryName(int grade) {
    if (grade == 0) return kMingZhong[0];
    // JudgeLvDecideColor is given grades counted from 1, so grade 3 is passed as 4 while its name
    // is still read at index 3.
    return CloneManager::JudgeLvDecideColor(grade + 1, At(kMingZhong, grade));
}

const Six& Names(CollectibleKind kind) {
    switch (kind) {
        case CollectibleKind::MingZhong: return kMingZhong;
        case CollectibleKind::JingHua: return kJingHua;
        case CollectibleKind::LingZhi: return kLingZhi;
        case CollectibleKind::YiHuo: return kYiHuo;
        case CollectibleKind::DiBao: return kDiBao;
    }
    return kMingZhong;
}

Picture ItemPicture(CollectibleKind kind, int grade) {
    const Color c = GradeColor(grade);
    // Halfway to white, channel by channel: 0xC200CD (194, 0, 205) becomes (224, 127, 230).
    const Color light{static_cast<std::uint8_t>((c.r + 255) / 2), static_cast<std::uint8_t>((c.g + 255) / 2),
                      static_cast<std::uint8_t>((c.b + 255) / 2), 255};
    switch (kind) {
        case CollectibleKind::MingZhong: return Picture{Shape::Orb, c, light, "种"};
        case CollectibleKind::JingHua: return Picture{Shape::Star, c, light, ""};
        case CollectibleKind::LingZhi: return Picture{Shape::Disc, Color::Rgb(0x1f6b3a), c, "草"};
        case CollectibleKind::YiHuo: return Picture{Shape::Orb, Color::Rgb(0xff6a20), c, "火"};
        case CollectibleKind::DiBao: return Picture{Shape::Gem, c, light, ""};
    }
    return {};
}

}  // namespace td::tables
