#pragma once
#include <cstdint>

namespace td::bench {

// Heap allocations made by this program so far (every operator new).
std::uint64_t Allocations();
std::uint64_t AllocatedBytes();

}  // namespace td::bench
