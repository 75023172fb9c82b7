#pragma once
#include <optional>
#include <string>

namespace td {

// The platform's side of moving a whole save off the device and onto it: where an exported archive goes (a
// download, a folder, the clipboard) and where an archive to import comes from (a file chooser, the clipboard).
class SaveExchange {
public:
    virtual ~SaveExchange() = default;
    // The path to write an exported archive named `fileName` to.
    virtual std::string ExportPath(const std::string& fileName) = 0;
    // The archive has been written at `path`: hands it to the player. Returns the tip that says where it went.
    virtual std::string Exported(const std::string& path) = 0;
    // The player asks to import. Returns the archive's text when the platform has it at once (the clipboard);
    // otherwise nullopt, and the text comes later through the game's import (a file chooser), if ever. `tip` is
    // what to tell the player now (empty: nothing).
    virtual std::optional<std::string> AskForImport(std::string& tip) = 0;
};

}  // namespace td
