#pragma once
#include <array>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Audio;
class Button;
class Image;
class Toggle;

// The settings: background music on or off (remembered in the daily record), sound effects on or off
// (for this run only), and a save-all when it closes.
class SetPanel : public Panel {
public:
    SetPanel(GameContext& ctx, Node& parent);
    void OnShown() override;
    // Shows the music switch as the record has it.
    void OnFirstShown() override;

    // The music switch: flips the saved flag, starts or stops the music and shows the matching picture.
    void OnYinYueTG();
    // The effects switch.
    void OnYinXiaoTG(bool isOn);
    // Closes the screen and saves everything (the music flag with it).
    void OnHide();

    Button* closeBtn = nullptr;
    Button* quitBtn = nullptr;
    Button* imgBtn = nullptr;
    Image* img = nullptr;
    // Entry 0: music on; entry 1: music off.
    std::array<Picture, 2> btnSp{};
    Audio* bg = nullptr;
    Toggle* yinXiaoToggle = nullptr;
    // The history screen (统计) and the button that opens it over the settings.
    Button* tongJiBtn = nullptr;
    Screen* tongJiPanel = nullptr;

private:
    void ShowMusicPicture(bool on);
    void ShowEffectsPicture(bool on);
    void BuildTongJiBtn(Node& frame);
    Image* toggleImg_ = nullptr;
};

}  // namespace td
