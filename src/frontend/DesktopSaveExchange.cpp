/*
 * Carries saves in and out of the game through the download folder, the clipboard and dropped
 * files. ExportPath names the file to write, and Exported, called once that file exists, reads it
 * back for the clipboard and words the message. AskForImport returns the clipboard's text or fills
 * in a tip instead. Failures come back as empty strings, not as exceptions.
 */
#include "frontend/DesktopSaveExchange.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace td {
namespace {

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

bool IsFolder(const std::string& path) {
    std::error_code ec;
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception.
    return !path.empty() && std::filesystem::is_directory(path, ec);
}

// XDG_DOWNLOAD_DIR="$HOME/Downloads" in user-dirs.dirs, with $HOME spelled out or not.
std::string FromUserDirs(const std::string& home) {
    std::string config = Env("XDG_CONFIG_HOME");
    if (config.empty()) config = home + "/.config";
    std::ifstream in(config + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
        const std::string key = "XDG_DOWNLOAD_DIR=\"";
        // The key must stand at the very start, so a line commented out with # is passed over. The
        // match also ensures the line is not empty before back() is called.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Five characters are "$HOME": with home /h, "$HOME/Downloads" becomes /h/Downloads.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        return value;
    }
    return {};
}

std::string ReadText(const std::string& path, std::size_t limit) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // The size is checked before anything is read, so an oversized file costs no memory.
    if (ec || size > limit) return {};
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

std::string DesktopSaveExchange::DownloadFolder() {
    const std::string home = Env("HOME");
    // The environment variable comes first, then user-dirs.dirs; a folder that is named but does
    // not exist is passed over.
    for (const std::string& folder : {Env("XDG_DOWNLOAD_DIR"), home.empty() ? std::string() : FromUserDirs(home)})
        if (IsFolder(folder)) return folder;
    return IsFolder(home) ? home : std::string();
}

std::string DesktopSaveExchange::ExportPath(const std::string& fileName) {
    const std::string folder = DownloadFolder();
    return folder.empty() ? std::string() : folder + "/" + fileName;
}

std::string DesktopSaveExchange::Exported(const std::string& path) {
    const std::string text = ReadText(path, kMaxArchiveBytes);
    // The clipboard needs the window's video subsystem (a headless run has none).
    const bool copied = SDL_WasInit(SDL_INIT_VIDEO) && !text.empty() && SDL_SetClipboardText(text.c_str()) == 0;
    // The home folder as ~, so the path fits the tip's two lines.
    const std::string home = Env("HOME");
    // The slash keeps /home/ab from matching /home/abc. Cutting off home.size() characters leaves
    // that slash in place, so /h/a.json shows as ~/a.json.
    const bool underHome = !home.empty() && path.rfind(home + "/", 0) == 0;
    std::string shown = underHome ? std::string(1, '~') : std::string();
    shown.append(path, underHome ? home.size() : 0);
    return std::string(copied ? "存档已导出并复制到剪贴板" : "存档已导出") + "\n" + shown;
}

std::optional<std::string> DesktopSaveExchange::AskForImport(std::string& tip) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_HasClipboardText()) {
        char* copied = SDL_GetClipboardText();
        // SDL's buffer has to be given back with SDL_free, so the text is copied out first; a null
        // result reads as empty.
        std::string text = copied ? copied : "";
        SDL_free(copied);
        // Only a text that claims to be an archive: anything else on the clipboard is not the player's answer.
        if (text.find("\"game\":\"tiandao\"") != std::string::npos) return text;
    }
    tip = "请把存档文件拖到窗口上，或复制存档文字后再点导入存档";
    return std::nullopt;
}

std::string DesktopSaveExchange::ReadDropped(const std::string& path) { return ReadText(path, kMaxArchiveBytes); }

}  // namespace td
