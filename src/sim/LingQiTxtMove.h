#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"

namespace td {

class Text;
class Tweens;

// The "+N" that rises from the absorption point at each payout and then disappears.
class LingQiTxtMove : public Component {
public:
    // Remembers where it was created, rises 30 units over one second and is destroyed when it arrives.
    void Play(Tweens& tweens);

    Text* numTxt = nullptr;
    Vec3 pos{};
};

}  // namespace td
