#pragma once
#include <cstdint>

namespace td {

// The three currencies the player earns and spends.
enum class Currency { LingQi, BenYuan, YiZhi };

// The only way the live currencies of the display manager change. It holds no values of its own: it writes the
// display manager's `lingQi`, `benYuan` and `wordsYiZhi`, which every screen reads directly. A sum that leaves the
// value's range wraps around in two's complement (64 bits; world will, an int, at 32 bits), never undefined.
class Purse {
public:
    Purse(std::int64_t& lingQi, std::int64_t& benYuan, int& wordsYiZhi);

    // Adds `amount` to the currency, wrapping around on overflow. Every gain of every currency passes here.
    void Earn(Currency currency, std::int64_t amount);
    // Takes `amount` from the currency only when it holds at least that much; returns whether it paid.
    bool Spend(Currency currency, std::int64_t amount);
    // Whether the currency holds at least `amount` (what a price button shows before the tap).
    bool CanAfford(Currency currency, std::int64_t amount) const;
    // Replaces the currency's value outright: loading the player record, and nothing else in the game.
    void Set(Currency currency, std::int64_t value);
    // The currency's current value.
    std::int64_t Get(Currency currency) const;

private:
    std::int64_t& lingQi_;
    std::int64_t& benYuan_;
    int& wordsYiZhi_;
};

}  // namespace td
