#pragma once
#include <string>

#include "app/Options.h"

namespace td {

// --export-save and --import-save: one-shot runs that move a whole save between data folders, with no window.
class SaveTransfer {
public:
    // The process exit code: 0 done; 1 the save could not be read or written, or a game runs on the folder to
    // import into; 2 the file to import is not a whole save of this game (then nothing is changed).
    static int Run(const Options& options, const std::string& dataDir);
};

}  // namespace td
