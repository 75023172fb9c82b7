#include "frontend/web/BrowserSaveExchange.h"

#include <emscripten.h>

#include <filesystem>

// The page downloads the file, copies its text where it may, and removes it from memory.
EM_JS(void, tiandao_offer_download, (const char* path), {
    if (Module.tiandaoDownload) Module.tiandaoDownload(UTF8ToString(path));
});

// Within the tap's moment, so the browser lets the page open its file chooser.
EM_JS(void, tiandao_open_file_chooser, (), {
    if (Module.tiandaoPickArchive) Module.tiandaoPickArchive();
});

namespace td {

// Out of the save folder, which the page copies to IndexedDB: an export is not part of the save.
std::string BrowserSaveExchange::ExportPath(const std::string& fileName) {
    std::error_code ec;
    std::filesystem::create_directories("/exports", ec);
    return "/exports/" + fileName;
}

std::string BrowserSaveExchange::Exported(const std::string& path) {
    tiandao_offer_download(path.c_str());
    return "存档已下载：" + std::filesystem::path(path).filename().string();
}

std::optional<std::string> BrowserSaveExchange::AskForImport(std::string&) {
    tiandao_open_file_chooser();
    return std::nullopt;
}

}  // namespace td
