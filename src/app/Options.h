#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/DateTime.h"

namespace td {

// The game's command-line options.
struct Options {
    std::string dataDir;           // empty: the platform's per-user folder
    bool headless = false;         // no window, no sound; frames run back to back
    std::optional<long> frames;    // quit after this many frames (through the normal closing path)
    std::optional<double> dt;      // fixed frame time in seconds (1/60 by default when headless)
    std::uint64_t seed = 0;        // 0: seeded from the time
    bool seedGiven = false;
    std::string font;              // a CJK font file; empty: look for WenQuanYi Micro Hei
    std::string screenshot;        // write a PNG of the last frame when quitting
    std::string staticDir;         // the read-only tables (defaults to the data/ folder we ship)
    int windowWidth = 0, windowHeight = 0;  // the window's size at start; 0: the default
    std::optional<DateTime> now;   // the local clock starts here and runs on with the game
    std::string open;              // after the loading bar, show the screen of this class
    std::string play;              // a script of player actions to replay
    std::string dumpTexts;         // when quitting, write every visible text here
    std::string exportSave;        // write the whole save into this file, then exit
    std::string importSave;        // replace the save with the one in this file, then exit
    bool help = false;
};

// Parses argv. On a bad option or value returns nullopt and fills `error` with a message for the player.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string OptionsHelp();

}  // namespace td
