// Counts every heap allocation of the benchmark program, so a benchmark can report allocations per frame.
#include "AllocCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Constant-initialised, so allocations made by static constructors before main are counted too.
std::atomic<std::uint64_t> gCount{0};
std::atomic<std::uint64_t> gBytes{0};

// Counts before asking malloc, so a request that fails is included, and the bytes are those asked
// for rather than the block's real size.
void* Allocate(std::size_t size) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like exhausted memory here, so an empty request
    // takes one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    gBytes.fetch_add(size, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc is given a whole multiple of the alignment: 100 bytes at 64 become (100 + 63)
    // / 64 * 64 = 128, while gBytes grows by 100.
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
// Every form can use free, which accepts blocks from malloc and aligned_alloc alike. Neither
// counter goes down here, so the totals are of allocations made, not memory held.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace td::bench {

std::uint64_t Allocations() { return gCount.load(std::memory_order_relaxed); }
std::uint64_t AllocatedBytes() { return gBytes.load(std::memory_order_relaxed); }

}  // namespace td::bench
