#pragma once
#include <string>

#include "shell/Panel.h"
#include "shell/UIManagers.h"
#include "shell/World.h"

namespace td {

class Button;
class Image;
class Text;

// The devouring pop-up of a tapped planet: its name, its picture, the chance of a free devour, and the free and
// forced devour buttons. A tap anywhere else on the pop-up lets the planet go.
class OtherWorld : public Panel, public DevourPopup {
public:
    OtherWorld(GameContext& ctx, Node& parent);

    void SetWorld(World world, const std::string& name, const std::string& desText, const Picture& img,
                  const std::string& btnText, const std::string& lookText) override;
    // Free devour: the outcome decided on the tap.
    void GetPoShui();
    // Forced devour: always a success.
    void GetPoShuiLook();
    // A tap on the pop-up's own area: the planet leaves the map, nothing is devoured.
    void OnPointerDown();

    Text* names = nullptr;
    Text* des = nullptr;
    Text* btnTxt = nullptr;
    Text* look_Txt = nullptr;
    Image* sprites = nullptr;
    World w = World::PoWorld;
    int a = 0;
    Button* get = nullptr;
    Button* look_Btn = nullptr;
    Button* closeBtn = nullptr;

    static constexpr float kOpenScale = 0.95f;
    static constexpr float kOpenSeconds = 0.5f;

protected:
    void OnCreated() override;
    void PlayOpening() override;
    // However the pop-up closes without a devour, the gate opens again.
    void OnHidden() override;

private:
    // Hides the pop-up and hands the tapped planet to its devour.
    void Devour();
    Node* frame_ = nullptr;
    bool devouring_ = false;
};

}  // namespace td
