#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
    bool help = false;
};

// Parses argv. On a bad option or value returns nullopt and fills `error` with a message for the player.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
std::string OptionsHelp();

}  // namespace td
