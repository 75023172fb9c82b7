#pragma once
#include <memory>

#include "sim/EventCard.h"

namespace td {

class Random;

// A disaster card: the race may lose deadPro percent of every realm unless the player protects it.
class RandomRolePre : public EventCard {
public:
    static const Kind kKind;

    RandomRolePre(std::shared_ptr<ShengLing> sl, int dead);
    // A new card at the end of `parent`; draws its death percentage from 1 to 10.
    static RandomRolePre& Create(Node& parent, std::shared_ptr<ShengLing> sl, Random& random);

    // Protect: pays 10 origin; the race is spared when the disaster ends.
    void BiHuBtn();
    // Every realm of the race loses `dead` percent (truncated); nobody is reborn.
    void ShengLingDead(int dead);
    bool Used() const override { return isBihu; }

    bool isBihu = false;
    int deadPro = 0;
    Text* deadTxt = nullptr;

protected:
    void OnBuilt() override;
    void OnButton() override { BiHuBtn(); }
};

}  // namespace td
