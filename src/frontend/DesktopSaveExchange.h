#pragma once
#include <optional>
#include <string>

#include "engine/SaveExchange.h"

namespace td {

// Moving a save on a desktop: an export is written into the user's download folder (XDG's, else the home
// folder) and put on the clipboard as text; an import takes the clipboard's text when it holds an archive, and
// otherwise a file dropped on the window (see SdlApp).
class DesktopSaveExchange : public SaveExchange {
public:
    std::string ExportPath(const std::string& fileName) override;
    std::string Exported(const std::string& path) override;
    std::optional<std::string> AskForImport(std::string& tip) override;

    // The download folder: $XDG_DOWNLOAD_DIR, else the one named in ~/.config/user-dirs.dirs, when it exists;
    // otherwise $HOME; empty when there is no home either.
    static std::string DownloadFolder();
    // A dropped file's text, at most kMaxArchiveBytes; empty when it cannot be read or is larger (the archive
    // check then refuses it and says so).
    static std::string ReadDropped(const std::string& path);
    static constexpr std::size_t kMaxArchiveBytes = 64u << 20;
};

}  // namespace td
