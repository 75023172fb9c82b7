/*
 * An empty setup step that leaves the world as it is.
 */
#include "app/GameWorld.h"
#include "app/Setup.h"

namespace td {

void SetUpEvents(GameWorld& world) { (void)world; }

}  // namespace td
