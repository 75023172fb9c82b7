#pragma once
#include <cstddef>
#include <vector>

namespace td {

// The card indices of a stage, 0 to n - 1 in order, from which entries are taken: by their place in what is left
// (a draw) or by their value. Both cost log n, so a stage among thousands of races stays linear in effect;
// what is left keeps its order, as a list that erases would.
class KaiTianIndexList {
public:
    // Holds 0, 1, ..., n - 1.
    void Reset(std::size_t n);
    void Clear() { Reset(0); }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The index at place `pos` among those left (pos < size()).
    int At(std::size_t pos) const;
    // Takes the index at place `pos` out and returns it.
    int TakeAt(std::size_t pos);
    // Takes index `value` out if it is still there.
    void Remove(int value);

private:
    void Add(std::size_t slot, int delta);
    std::vector<int> tree_;     // a Fenwick tree of which indices are left (1-based)
    std::vector<bool> left_;    // by index
    std::size_t size_ = 0;
    std::size_t topBit_ = 0;    // the highest power of two not above the capacity
};

}  // namespace td
