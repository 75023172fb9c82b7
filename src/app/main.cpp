// The desktop game: parses the command line and runs the SDL front end.
#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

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
        return td::SaveTransfer::Run(*options, td::SdlApp::DataDirFor(*options));
    return td::SdlApp::Main(std::move(*options));
}
