#include "sim/AutoSave.h"

#include "sim/GameManagers.h"

namespace td {

void AutoSave::Update(float dt) {
    played_ += dt;
    if (played_ < kInterval) return;
    played_ = 0;  // a long frame saves once, and the next minute starts now
    if (GameManagers::instance) GameManagers::instance->SaveData();
}

}  // namespace td
