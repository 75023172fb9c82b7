/*
 * Shared colours of the shell's screens, kept as compile-time constants so that code building
 * pictures and labels takes them from one place.
 */
#pragma once
#include "engine/Geometry.h"

namespace td::palette {

// Deep night-blue ground, gold accents.
inline constexpr Color kNight = Color::Rgb(0x0b1330);
inline constexpr Color kNightDeep = Color::Rgb(0x060a1c);
// The second argument is the alpha, so at 235 of 255 a little background shows through.
inline constexpr Color kPanel = Color::Rgb(0x16204a, 235);
inline constexpr Color kPanelLight = Color::Rgb(0x24306a);
inline constexpr Color kGold = Color::Rgb(0xe8c15a);
inline constexpr Color kGoldPale = Color::Rgb(0xffe9a8);
inline constexpr Color kText = Color::Rgb(0xf3ecd8);
inline constexpr Color kTextDim = Color::Rgb(0xa9a7b8);
inline constexpr Color kJade = Color::Rgb(0x4fd6a8);
inline constexpr Color kCrimson = Color::Rgb(0xe0524a);
inline constexpr Color kAzure = Color::Rgb(0x5ab4ff);

}  // namespace td::palette
