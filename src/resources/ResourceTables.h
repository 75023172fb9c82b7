#pragma once
#include <array>
#include <string>

#include "engine/Picture.h"
#include "state/ItemNames.h"

namespace td {

// Pictures and name look-ups of the resource screens; the names themselves sit with the tables below them.
namespace tables {

// A grade's own colour (the colour of JudgeLvDecideColor), as a picture colour.
Color GradeColor(int grade);
// The seed's name as its entry shows it: grade 0 plain, the others in their grade colour.
std::string SeedEntryName(int grade);
// The picture of a collectible or an inventory item of a kind and grade.
Picture ItemPicture(CollectibleKind kind, int grade);
// A name list by kind: seeds, the three materials or the ores.
const Six& Names(CollectibleKind kind);
// A list entry by grade, or "" out of range.
const char* At(const Six& list, int grade);

}  // namespace tables
}  // namespace td
