#pragma once
#include <memory>
#include <vector>

#include "state/ShengLing.h"

namespace td {

// Sorts races by combat power (`AllZhanLi` as a whole number), highest first; equal powers keep their order, as a
// bubble sort that swaps only a weaker first neighbour leaves them, but in n log n. Empty entries go last.
void SortByPower(std::vector<std::shared_ptr<ShengLing>>& races);

}  // namespace td
