#pragma once
#include <optional>
#include <string>

#include "engine/SaveExchange.h"

namespace td {

// Moving a save in a browser: an export is written to the page's memory and the page downloads it as a file
// (and copies it to the clipboard where the browser allows); an import opens the page's file chooser, and the
// chosen file comes back through tiandao_import_file (see BrowserHost).
class BrowserSaveExchange : public SaveExchange {
public:
    std::string ExportPath(const std::string& fileName) override;
    std::string Exported(const std::string& path) override;
    std::optional<std::string> AskForImport(std::string& tip) override;
};

}  // namespace td
