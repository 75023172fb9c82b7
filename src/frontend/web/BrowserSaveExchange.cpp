#include "frontend/web/BrowserSaveExchange.h"

#include <emscripten.h>

#include <filesystem>

namespace td {

// Out of the save folder, which the page copies to IndexedDB: an export is not part of the save.
std::string BrowserSaveExchange::ExportPath(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::create_directories("/exports", ec);
    return "/exports/" + fileName;
}

std::string BrowserSaveExchange::Exported(const std::string& path) {
    // The page downloads the file, copies its text where it may, and removes it from memory.
    EM_ASM({ if (Module.tiandaoDownload) Module.tiandaoDownload(UTF8ToString($0)); }, path.c_str());
    return "存档已下载：" + std::filesystem::path(path).filename().string();
}

std::optional<std::string> BrowserSaveExchange::AskForImport(std::string&) {
    // Within the tap's moment, so the browser lets the page open its file chooser.
    EM_ASM({ if (Module.tiandaoPickArchive) Module.tiandaoPickArchive(); });
    return std::nullopt;
}

}  // namespace td
