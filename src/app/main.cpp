// The desktop game: parses the command line and runs the SDL front end.
#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/DataFolderLock.h"
#include "app/GameSession.h"
#include "app/Options.h"
#include "app/SaveTransfer.h"
#include "frontend/SdlApp.h"

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    std::optional<td::Options> options = td::ParseOptions(args, error);
    if (!options) {
        std::fprintf(stderr, "tiandao: %s\nTry 'tiandao --help' for the list of options.\n", error.c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(td::OptionsHelp().c_str(), stdout);
        return 0;
    }
    if (!options->exportSave.empty() || !options->importSave.empty())
        return td::SaveTransfer::Run(*options, td::SdlApp::DataDirFor(options->dataDir));
    td::FrontendOptions frontend;
    frontend.dataDir = options->dataDir;
    frontend.headless = options->headless;
    frontend.frames = options->frames;
    frontend.dt = options->dt;
    frontend.seed = options->seed;
    frontend.seedGiven = options->seedGiven;
    frontend.font = options->font;
    frontend.screenshot = options->screenshot;
    frontend.staticDir = options->staticDir;
    frontend.windowWidth = options->windowWidth;
    frontend.windowHeight = options->windowHeight;
    // The game lives as long as the front end needs it (in a browser, past the end of main): it keeps its options.
    auto game = std::make_shared<td::Options>(std::move(*options));
    return td::SdlApp::Main(std::move(frontend), [game](std::unique_ptr<td::FileStore> files, std::unique_ptr<td::Audio> audio,
                                                        std::uint64_t seed, std::string& why) -> std::unique_ptr<td::HostedGame> {
        // One game per folder, from before the game touches anything in it for as long as the process lives.
        static td::DataFolderLock lock;
        if (!lock.Held() && !lock.Take(files->DataDir(), why)) return nullptr;
        files->StartWriter();  // saves are written off the frame (where the platform has threads)
        return td::GameSession::Create(*game, std::move(files), std::move(audio), seed, why);
    });
}
