#pragma once
#include <string>

#include "engine/Picture.h"
#include "state/ZhiBao.h"

namespace td {

// How a supreme treasure looks and what its cards and pop-ups say of it.
namespace zhibao {

inline constexpr const char* kFuZe = "赐福至宝";
inline constexpr const char* kQiYun = "气运至宝";

// The treasure's picture: entry 8 of the treasure pictures above level 2, its own entry otherwise.
Picture Image(const ZhiBao& z);
// The treasure pictures, one per row of the treasure table, in the colours of their levels.
void FillImageList();
// The origin an upgrade step costs.
inline int UpgradeCost(const ZhiBao& z) { return z.level * 10; }
inline constexpr int kMaxLv = 10;
// A card's effect line, by kind.
std::string CardEffect(const ZhiBao& z);
// 2^(level − 1): the origin a duplicate returns.
long long ReturnValue(int level);

}  // namespace zhibao
}  // namespace td
