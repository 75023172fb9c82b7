#pragma once
#include <array>

namespace td {

// The kinds of collectible that drift in from the map.
enum class CollectibleKind { MingZhong, JingHua, LingZhi, YiHuo, DiBao };

// The three heavenly materials, in tab order.
enum class TianCaiType { jinghua = 0, lingzhi = 1, yihuo = 2 };

// The names of items and realms shown by the resource and race screens, indexed by grade 0 to 5.
namespace tables {

using Six = std::array<const char*, 6>;

// World tiers by index; an item of grade g is found while the world is tier g.
inline constexpr Six kShiJie = {"小世界", "中世界", "大世界", "小千世界", "中千世界", "大千世界"};
// Realm names by index 0 to 7.
inline constexpr std::array<const char*, 8> kJingJie = {"凡胎境", "筑基境", "元婴境", "地仙境",
                                                      "天仙境", "真仙境", "大罗境", "大罗巅峰"};
inline constexpr Six kMingZhong = {"命源种", "法源种", "魂种", "天源种", "虚空种", "混沌种"};
inline constexpr Six kJingHua = {"灵晶", "玉髓", "灵液", "生命之液", "阴阳之气", "混沌之泉"};
inline constexpr Six kLingZhi = {"须弥草", "不死草", "仙芝", "青莲花", "太初根", "混沌果"};
inline constexpr Six kYiHuo = {"炎烬", "玄黄火", "阴阳火", "玄冰离火", "九幽灭", "生灵炎"};
inline constexpr Six kMiFaLv = {"初级秘法", "中级秘法", "高级秘法", "终级秘法", "究级秘法", "无上级秘法"};
inline constexpr Six kDiBao = {"地铜", "玉铁", "星空银", "虚空金", "万界晶", "混沌钻"};
inline constexpr Six kDiBaoClass = {"后天灵宝", "后天至宝", "先天灵宝", "先天至宝", "混沌灵宝", "混沌至宝"};

}  // namespace tables
}  // namespace td
