#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/DateTime.h"
#include "engine/FileStore.h"

#include "engine/Picture.h"
#include "shell/Panel.h"
#include "state/SaveArchive.h"

namespace td {

class Audio;
class Button;
class Image;
class Toggle;

// The settings: background music on or off (remembered in the daily record), sound effects on or off
// (for this run only), a save-all when it closes, and the whole save exported to a file (and the clipboard) or
// imported from one, so a game moves between a phone and a computer.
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
    // Saves everything, writes the save archive and hands it to the platform (a download, a folder, the clipboard).
    void ExportBtn();
    // Asks the platform for an archive to import (a file chooser, the clipboard).
    void ImportBtn();
    // An archive to import has come: checked completely first; a bad one changes nothing and the tip says why,
    // a good one waits for the player's yes in the confirmation pop-up (the screen opens for it).
    void ArchiveArrived(std::string_view text);
    // The confirmation's yes: the game loads the archive in place of this one at the end of the frame.
    void ConfirmImport();
    // The confirmation's no: the archive is dropped, nothing changes.
    void CancelImport();
    // The file name of an archive exported at `now`: tiandao-YYYYMMDD-HHMMSS.json.
    static std::string ArchiveName(const DateTime& now);
    // The tip for an archive that was refused, from the checker's reason.
    static std::string RefusalTip(SaveArchive::Refusal kind);

    Button* closeBtn = nullptr;
    Button* quitBtn = nullptr;
    Button* imgBtn = nullptr;
    Image* img = nullptr;
    // Entry 0: music on; entry 1: music off.
    std::array<Picture, 2> btnSp{};
    Audio* bg = nullptr;
    Toggle* yinXiaoToggle = nullptr;
    Button* exportBtn = nullptr;
    Button* importBtn = nullptr;
    Node* importConfirm = nullptr;  // the pop-up 「导入将覆盖当前进度」
    Button* confirmBtn = nullptr;
    Button* cancelBtn = nullptr;
    // The history screen (统计) and the button that opens it over the settings.
    Button* tongJiBtn = nullptr;
    Screen* tongJiPanel = nullptr;

private:
    void ShowMusicPicture(bool on);
    void ShowEffectsPicture(bool on);
    void BuildImportConfirm();
    void Tip(const std::string& text);
    void BuildTongJiBtn(Node& frame);
    Image* toggleImg_ = nullptr;
    std::optional<std::vector<FileWrite>> archive_;  // checked, waiting for the player's answer
};

}  // namespace td
