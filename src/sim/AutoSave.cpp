#include "sim/AutoSave.h"

namespace td {

void AutoSave::Update(float dt) {
    played_ += dt;
    if (played_ < kInterval) return;
    played_ = 0;  // a long frame saves once, and the next minute starts now
    ctx_.SaveAll();
}

}  // namespace td
