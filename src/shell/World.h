#pragma once

namespace td {

// The kinds of world phenomena on the map.
enum class World { ShanDian = 0, PoWorld = 1, GoddWorld = 2, XuanWo = 3 };

inline constexpr bool IsPlanet(World w) { return w == World::PoWorld || w == World::GoddWorld; }

}  // namespace td
