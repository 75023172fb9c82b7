/*
 * Routes gains and payments through Get and Set, so choosing the currency and narrowing its value
 * happen in one place. The purse keeps references, so the three variables must outlive it.
 */
#include "shell/Purse.h"

#include "engine/WrapMath.h"

namespace td {

namespace {

// World will is an int: it wraps at its own width.
int Wrap32(std::int64_t value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

}  // namespace

Purse::Purse(std::int64_t& lingQi, std::int64_t& benYuan, int& wordsYiZhi) :
    lingQi_(lingQi), benYuan_(benYuan), wordsYiZhi_(wordsYiZhi) {}

// The sum is made in 64 bits and narrowed by Set: for YiZhi, 2147483647 plus 1 is stored as
// -2147483648.
void Purse::Earn(Currency currency, std::int64_t amount) { Set(currency, WrapAdd(Get(currency), amount)); }

bool Purse::Spend(Currency currency, std::int64_t amount) {
    // A refused payment returns before anything is written; an exact balance is enough.
    if (!CanAfford(currency, amount)) return false;
    Set(currency, WrapSub(Get(currency), amount));
    return true;
}

bool Purse::CanAfford(Currency currency, std::int64_t amount) const { return Get(currency) >= amount; }

void Purse::Set(Currency currency, std::int64_t value) {
    switch (currency) {
        case Currency::LingQi: lingQi_ = value; return;
        case Currency::BenYuan: benYuan_ = value; return;
        case Currency::YiZhi: wordsYiZhi_ = Wrap32(value); return;
    }
}

std::int64_t Purse::Get(Currency currency) const {
    switch (currency) {
        case Currency::LingQi: return lingQi_;
        case Currency::BenYuan: return benYuan_;
        case Currency::YiZhi: return wordsYiZhi_;
    }
    // Reached only by a value outside the enum.
    return 0;
}

}  // namespace td
