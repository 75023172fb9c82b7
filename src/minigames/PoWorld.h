#pragma once
#include "engine/Component.h"
#include "engine/Geometry.h"
#include "shell/World.h"

namespace td {

class Image;
class Node;
struct GameContext;

// A world phenomenon on the map: lightning, a broken or a whole planet, or a vortex. A tap opens its mini-game
// while the phenomenon gate (UIManagers::b) is open, and closes the gate. A planet that is devoured shakes, flies
// to the centre of its layer and is gone.
class PoWorld : public Component {
public:
    PoWorld(GameContext& ctx, World kind) : w(kind), ctx_(ctx) {}
    // A planet that leaves the map in the middle of its devour opens the gate: the devour can no longer end.
    ~PoWorld() override;

    // Places a phenomenon of a kind on the map: a node named after its kind, with its picture and its tap.
    static Node& Create(GameContext& ctx, Node& parent, World kind, Vec2 position);

    // A tap on the phenomenon.
    void OnPointerDown();
    // The devour of this planet with the outcome decided on its tap (UIManagers::tunShiTrue); other kinds do
    // nothing here.
    void Shakeing(World world);
    bool Devouring() const { return devouring_; }
    // Ends a devour under way at once with its outcome (the game is closing: what was won is kept).
    void FinishDevour();

    World w;
    Image* image = nullptr;

    static constexpr float kShakeSeconds = 2;
    static constexpr float kShakeStrength = 7;
    static constexpr float kFlySeconds = 1;
    // The picture's side on the map.
    static constexpr float kSize = 96;

private:
    void Swallowed();
    void Failed();

    GameContext& ctx_;
    bool devouring_ = false;
};

}  // namespace td
