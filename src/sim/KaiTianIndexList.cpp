#include "sim/KaiTianIndexList.h"

namespace td {

void KaiTianIndexList::Reset(std::size_t n) {
    // Every slot holds one: the tree of all ones is built in one pass.
    tree_.assign(n + 1, 0);
    for (std::size_t i = 1; i <= n; ++i) {
        tree_[i] += 1;
        const std::size_t up = i + (i & (~i + 1));
        if (up <= n) tree_[up] += tree_[i];
    }
    left_.assign(n, true);
    size_ = n;
    topBit_ = 1;
    while (topBit_ * 2 <= n) topBit_ *= 2;
}

void KaiTianIndexList::Add(std::size_t slot, int delta) {
    for (std::size_t i = slot + 1; i < tree_.size(); i += i & (~i + 1)) tree_[i] += delta;
}

int KaiTianIndexList::At(std::size_t pos) const {
    // Walks down the tree to the slot before which exactly `pos` indices are left.
    std::size_t slot = 0;
    int rest = static_cast<int>(pos);
    for (std::size_t step = topBit_; step > 0; step /= 2) {
        const std::size_t next = slot + step;
        if (next < tree_.size() && tree_[next] <= rest) {
            slot = next;
            rest -= tree_[next];
        }
    }
    return static_cast<int>(slot);  // the slots passed over: the 0-based index of the one found
}

int KaiTianIndexList::TakeAt(std::size_t pos) {
    const int value = At(pos);
    Remove(value);
    return value;
}

void KaiTianIndexList::Remove(int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= left_.size() || !left_[static_cast<std::size_t>(value)]) return;
    left_[static_cast<std::size_t>(value)] = false;
    Add(static_cast<std::size_t>(value), -1);
    --size_;
}

}  // namespace td
