/*
 * Plays one session from start to finish and turns its text dump into a map from path to text. The
 * script and the dump lie beside the "data" folder, not in it, so only the game's own saves carry
 * over to the next call. The dump is read after `Quit`, once the session has finished with it.
 */
#include "support/PlayThrough.h"

#include <memory>
#include <sstream>

#include "app/GameSession.h"
#include "engine/Audio.h"
#include "engine/FileStore.h"
#include "engine/Log.h"

namespace td::test {

PlayThrough::Texts PlayThrough::Play(const std::string& now, const std::string& script, float seconds,
                                     const std::string& open, std::uint64_t seed, const Steps& steps) {
    Options o;
    o.open = open;
    o.now = DateTime::Parse(now);
    o.dumpTexts = dir.File("texts.txt");
    if (!script.empty()) {
        dir.Write("script.txt", script);
        o.play = dir.File("script.txt");
    }
    Log::SetQuiet(true);
    std::string error;
    auto session = GameSession::Create(o, std::make_unique<FileStore>(dir.File("data"), TIANDAO_STATIC_DIR),
                                       std::make_unique<SilentAudio>(), seed, error);
    EXPECT_TRUE(session) << error;
    if (!session) return {};
    // The frame count is cut to a whole number: 2.5 seconds give frames 0 to 149, and a step
    // numbered 150 or more does not run.
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
        if (auto step = steps.find(i); step != steps.end()) step->second(session->GetGame());
        session->Frame(1.0f / 60);
    }
    // Taken while the session still exists. Without a script the list is emptied, so nothing
    // remains from an earlier session.
    problems = session->Script() ? session->Script()->Problems() : std::vector<std::string>{};
    session->Quit();
    Texts texts;
    std::istringstream lines(dir.Read("texts.txt"));
    for (std::string line; std::getline(lines, line);) {
        // A line holds a path, a tab and the text; only the first tab divides, so later ones stay
        // in the text.
        auto tab = line.find('\t');
        texts[line.substr(0, tab)] = line.substr(tab + 1);
    }
    return texts;
}

std::string PlayThrough::Read(const Texts& texts, const std::string& suffix) {
    // Paths are tried in the map's sorted order. The length test comes first because the
    // subtraction would wrap round for a path shorter than the suffix.
    for (const auto& [path, text] : texts)
        if (path.size() >= suffix.size() && path.compare(path.size() - suffix.size(), suffix.size(), suffix) == 0)
            return text;
    return "<not shown: " + suffix + ">";
}

}  // namespace td::test
