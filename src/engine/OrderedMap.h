#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace td {

// A string-keyed dictionary that remembers insertion order. The saved files write
// dictionaries in the order their entries were added, so a plain vector of pairs
// with linear lookup is both the simplest and the right shape (they hold a few
// dozen entries at most).
template <class V>
class OrderedMap {
public:
    using mapped_type = V;
    using Entry = std::pair<std::string, V>;
    using iterator = typename std::vector<Entry>::iterator;
    using const_iterator = typename std::vector<Entry>::const_iterator;

    // The value stored under `key`, or nullptr.
    V* Find(std::string_view key) {
        for (auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }
    const V* Find(std::string_view key) const {
        for (const auto& entry : entries_)
            if (entry.first == key) return &entry.second;
        return nullptr;
    }

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }

    // Stores `value` under `key`: an existing key keeps its position and gets the new
    // value, a new key goes to the end. Returns the stored value.
    V& Set(std::string_view key, V value) {
        if (V* existing = Find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        entries_.emplace_back(std::string(key), std::move(value));
        return entries_.back().second;
    }

    // Removes `key` if present, keeping the order of the others. Returns whether it was there.
    bool Erase(std::string_view key) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->first == key) {
                entries_.erase(it);
                return true;
            }
        }
        return false;
    }

    void Clear() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace td
