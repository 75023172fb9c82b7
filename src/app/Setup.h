#pragma once

namespace td {

class GameWorld;

// Each subsystem creates its managers and screens here, and hands its widgets to the managers that drive them.
// They run in this order; the main screen comes last because it wires every other screen to its buttons.
void SetUpClocks(GameWorld& world);      // world clocks, realm advancement, tribulations, headline banner
void SetUpEvents(GameWorld& world);      // world events, wars, demon invasions
void SetUpIncome(GameWorld& world);      // spiritual-energy income, offline earnings, origin rewards, settings, audio
void SetUpRaces(GameWorld& world);       // breeding, the roster and inspection, world, rankings, laws, tournament
void SetUpResources(GameWorld& world);   // seeds, materials, treasures, cave heavens
void SetUpMiniGames(GameWorld& world);   // ring puzzle, world phenomena and their games, gradient titles
void SetUpMainScreen(GameWorld& world);  // the main screen, the world map, the screens not built yet

}  // namespace td
