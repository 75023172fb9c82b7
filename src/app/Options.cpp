/*
 * Turns the command line into an Options value, or into a message for the player. ParseOptions
 * walks the arguments once, left to right, and stops at the first bad one; numbers go through
 * ParseNumber, and each option that takes a value fetches it with one shared lambda. Files and
 * screen names are stored unchecked, for their users to judge. The help text is written by hand,
 * so a new branch in the parser needs its own line there.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace td {
namespace {

// Accepts the text only if all of it is one number that fits T. from_chars skips no leading blanks
// and stops at the first foreign character, so for a long "10" passes, while "10.5", " 10" and the
// empty string fail.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

}  // namespace

std::string OptionsHelp() {
    return "Usage: tiandao [OPTIONS]\n"
           "  --data-dir DIR      folder for save files (default: the per-user data folder)\n"
           "  --headless          no window and no sound; frames run back to back\n"
           "  --frames N          quit after N frames (the game saves as on any close)\n"
           "  --dt SECONDS        fixed frame time (default 1/60 when headless)\n"
           "  --seed N            seed of the random source\n"
           "  --font FILE         CJK font file (default: WenQuanYi Micro Hei)\n"
           "  --screenshot FILE   write a PNG of the last frame when quitting\n"
           "  --window WxH        open the window this size (e.g. 400x933 for a 9:21 phone)\n"
           "  --static-dir DIR    folder of the game's tables (default: the shipped data folder)\n"
           "  --now \"YYYY-MM-DD HH:MM:SS\"  start the local clock at this time\n"
           "  --open NAME         after the loading bar, show the screen NAME (e.g. SetPanel)\n"
           "  --play FILE         replay a script of player actions (see README)\n"
           "  --dump-texts FILE   when quitting, write every visible text, one line each\n"
           "  --export-save FILE  write the whole save (of --data-dir) into FILE, then exit\n"
           "  --import-save FILE  check FILE, then replace the save with it (the old one kept), then exit\n"
           "  --help              show this help\n";
}

// Expects the arguments without the program name, since the loop starts at index 0 and would
// refuse it as an unknown option. When an option is repeated, the last value wins.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as an option. The reference a still names the option itself afterwards. Whatever follows
        // is taken, even text that begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--data-dir") {
            if (!value(o.dataDir)) return std::nullopt;
            // An empty dataDir in Options means the per-user folder, so an explicit empty value is
            // refused rather than quietly sent to that default.
            if (o.dataDir.empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
        } else if (a == "--frames") {
            if (!value(v)) return std::nullopt;
            long n = 0;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames needs a whole number of frames, 0 or more (got '" + v + "')";
                return std::nullopt;
            }
            // Being optional, the field keeps "--frames 0" apart from no limit at all.
            o.frames = n;
        } else if (a == "--dt") {
            if (!value(v)) return std::nullopt;
            double d = 0;
            // from_chars also reads "inf" and "nan" as numbers. NaN would slip through both range
            // comparisons, so isfinite has to catch it.
            if (!ParseNumber(v, d) || !std::isfinite(d) || d <= 0 || d > 3600) {
                error = "--dt needs a frame time in seconds above 0 (got '" + v + "')";
                return std::nullopt;
            }
            o.dt = d;
        } else if (a == "--seed") {
            if (!value(v)) return std::nullopt;
            // The seed is unsigned, so from_chars refuses a minus sign: "-1" is an error and does
            // not wrap round to a huge number.
            if (!ParseNumber(v, o.seed)) {
                error = "--seed needs a whole number 0 or more (got '" + v + "')";
                return std::nullopt;
            }
            // Tells an explicit "--seed 0" from the default, which is also 0.
            o.seedGiven = true;
        } else if (a == "--font") {
            if (!value(o.font)) return std::nullopt;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return std::nullopt;
        } else if (a == "--window") {
            if (!value(v)) return std::nullopt;
            // Splits at the first 'x': "400x933" gives 400 and 933, while "400x933x2" leaves
            // "933x2" for the height and fails. The missing 'x' is tested first, so the substr
            // calls run only with a real position.
            const std::size_t x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v.substr(0, x), w) || !ParseNumber(v.substr(x + 1), h) ||
                w < 100 || h < 100 || w > 16384 || h > 16384) {
                error = "--window needs a size like 400x933, 100 to 16384 pixels each way (got '" + v + "')";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--static-dir") {
            if (!value(o.staticDir)) return std::nullopt;
        } else if (a == "--now") {
            if (!value(v)) return std::nullopt;
            o.now = DateTime::Parse(v);
            if (!o.now) {
                error = "--now needs a time like \"2026-12-23 14:30:00\" (got '" + v + "')";
                return std::nullopt;
            }
        } else if (a == "--open") {
            if (!value(o.open)) return std::nullopt;
        } else if (a == "--play") {
            if (!value(o.play)) return std::nullopt;
        } else if (a == "--dump-texts") {
            if (!value(o.dumpTexts)) return std::nullopt;
        } else if (a == "--export-save") {
            if (!value(o.exportSave)) return std::nullopt;
        } else if (a == "--import-save") {
            if (!value(o.importSave)) return std::nullopt;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop, so the order of the two options does not matter. An option given an
    // empty path counts as absent here.
    if (!o.exportSave.empty() && !o.importSave.empty()) {
        error = "--export-save and --import-save cannot be given together";
        return std::nullopt;
    }
    return o;
}

}  // namespace td
