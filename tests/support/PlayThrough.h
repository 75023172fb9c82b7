#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TempDir.h"

namespace td {
class Game;
}

namespace td::test {

// Scripted play-throughs: a player's taps replayed through the game's own --play, --now and --open options, checked
// against what the player reads in the --dump-texts view. Each session plays on the same data folder.
class PlayThrough : public ::testing::Test {
protected:
    using Texts = std::map<std::string, std::string>;
    // Work done on the game before the frame whose number it carries (forcing a draw the player cannot see).
    using Steps = std::map<int, std::function<void(Game&)>>;

    // Runs one session of `seconds` at 60 frames a second and returns the texts shown at the end, by path.
    Texts Play(const std::string& now, const std::string& script, float seconds, const std::string& open = "",
               std::uint64_t seed = 5, const Steps& steps = {});
    // The text of the first path that ends with `suffix`.
    static std::string Read(const Texts& texts, const std::string& suffix);

    TempDir dir;
    std::vector<std::string> problems;  // what the script player could not do in the last session
};

}  // namespace td::test
