/*
 * An empty setup step that leaves the world as it is.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"

namespace td {

void SetUpClocks(GameWorld& world) { (void)world; }

}  // namespace td
