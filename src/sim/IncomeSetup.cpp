#include "app/GameWorld.h"
#include "app/Setup.h"

namespace td {

void SetUpIncome(GameWorld& world) { (void)world; }

}  // namespace td
