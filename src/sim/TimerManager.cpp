#include "sim/TimerManager.h"

namespace td {

void TimerManager::Update(float dt) { (void)dt; (void)ctx_; }

}  // namespace td
