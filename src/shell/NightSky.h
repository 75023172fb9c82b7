#pragma once
#include "engine/Geometry.h"

namespace td {

class CameraMover;
class Node;
class Tweens;

// The world map's look, drawn from pictures alone: a night sky of nebulae, a milky way and stars in two depths,
// a few far planets, and the world itself in the centre with its halo and orbits.
//
// Children of the map content, bottom to top:
//   Sky       the drag surface (MapMove) with the far and near star layers (they drift slower, for depth)
//   mapBgPos  what lies on the map: child 0 the world's halo, child 1 the world "Map"; collectibles follow
class NightSky {
public:
    // The size of the map, and where the camera first looks (the world sits a little above the screen centre,
    // in the middle of the part the top bar and the button rows leave free).
    static constexpr float kWidth = 1600;
    static constexpr float kHeight = 2400;
    static constexpr Vec3 kCameraStart{0, 90, 0};

    NightSky(Node& content, Tweens& tweens);
    // Lets the camera pan the map: the surface takes drags, the star layers drift, the bounds keep the map on screen.
    void ConnectCamera(CameraMover& camera);

    Node* sky = nullptr;       // the drag surface
    Node* farSky = nullptr;    // nebulae and faint stars
    Node* nearSky = nullptr;   // the milky way and the bright stars
    Node* mapBgPos = nullptr;  // the world and, after it, everything spawned on the map
    Node* world = nullptr;     // the world in the centre ("Map")
    Node* worldNameTxt = nullptr;

private:
    void BuildFarSky(Tweens& tweens);
    void BuildNearSky(Tweens& tweens);
    void BuildWorld();
};

}  // namespace td
