#pragma once
#include <string>

#include "engine/Picture.h"
#include "state/DongTian.h"

namespace td {

// What a cave heaven's card and pop-up say it does; "" when a breakthrough cave heaven's tier has no races.
std::string DongTianEffect(const DongTian& cave);
// The spiritual energy an income cave heaven pays every 60 seconds.
long long DongTianIncome(const DongTian& cave);

// The picture of a cave heaven: income and breakthrough cave heavens look apart.
Picture CavePicture(const DongTian& cave);
// Layout units per unit of marker distance on the small map.
inline constexpr float kMarkerUnit = 120;
// The size of a cave heaven's marker (its picture and name plate) on the small map.
inline constexpr Vec2 kMarkerSize{150, 90};

}  // namespace td
