/*
 * Replays a text script of timed player actions by feeding input events to the scene. Parse turns
 * the script into a list sorted by time, or refuses it whole; Advance, called once per frame,
 * moves a drag in progress and hands each due action to Run. Taps and presses are aimed through
 * Reachable, which checks that a player could really hit the widget. Trouble during the replay
 * does not stop it: Report prints the message and keeps it in problems_.
 */
#include "app/ScriptPlayer.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "engine/Button.h"
#include "engine/PointerEvents.h"
#include "engine/Scene.h"
#include "engine/Toggle.h"

namespace td {
namespace {

bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Gives -1 for a key it does not know, which Parse relies on to refuse the line. Letters are
// lowered, so "O" and "o" both give 111. The cast to unsigned char keeps tolower within its
// allowed range and the result from being negative.
int KeyCode(const std::string& key) {
    if (key.size() == 1) return static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(key[0])));
    if (key == "escape") return 27;
    if (key == "space") return ' ';
    if (key == "enter") return '\r';
    return -1;
}

}  // namespace

// One bad line refuses the whole script, with `error` set to the line number and the reason, such
// as "3: bad time 'x'". Blank lines and lines starting with '#' are skipped but still counted, so
// the numbers match the file.
std::optional<ScriptPlayer> ScriptPlayer::Parse(const std::string& text, std::string& error) {
    ScriptPlayer player;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        if (w.empty() || w[0][0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = std::to_string(lineNo) + ": " + why;
            return std::nullopt;
        };
        Action a;
        a.line = lineNo;
        // Every action has at least one argument, so after this test w[0] to w[2] can be read
        // without further checks.
        if (w.size() < 3) return fail("expected 'TIME ACTION ARGUMENTS'");
        if (!ParseNumber(w[0], a.time) || a.time < 0) return fail("bad time '" + w[0] + "'");
        const std::string& verb = w[1];
        if (verb == "tap" || verb == "press") {
            if (w.size() != 3) return fail(verb + " takes one node name");
            a.kind = verb == "tap" ? Kind::Tap : Kind::Press;
            a.target = w[2];
        } else if (verb == "key") {
            // The key is tested here so that Run can convert it again without handling a failure.
            if (w.size() != 3 || KeyCode(w[2]) < 0) return fail("key takes one key, such as 'o'");
            a.kind = Kind::Key;
            a.target = w[2];
        } else if (verb == "drag") {
            double v[5];
            // Seven words are the time, the verb and five numbers, hence the offset of 2 when
            // reading them: v[0] comes from w[2] and v[4], the duration, from w[6].
            if (w.size() != 7) return fail("drag takes X1 Y1 X2 Y2 SECONDS");
            for (int i = 0; i < 5; ++i)
                if (!ParseNumber(w[static_cast<std::size_t>(i) + 2], v[i])) return fail("bad number '" + w[i + 2] + "'");
            if (v[4] < 0) return fail("a drag cannot take negative time");
            a.kind = Kind::Drag;
            a.from = {static_cast<float>(v[0]), static_cast<float>(v[1])};
            a.to = {static_cast<float>(v[2]), static_cast<float>(v[3])};
            a.seconds = v[4];
        } else if (verb == "resize") {
            double v[2];
            if (w.size() != 4) return fail("resize takes WIDTH HEIGHT");
            for (int i = 0; i < 2; ++i)
                if (!ParseNumber(w[static_cast<std::size_t>(i) + 2], v[i]) || v[i] < 1 || v[i] > 16384)
                    return fail("bad size '" + w[i + 2] + "'");
            a.kind = Kind::Resize;
            // A resize keeps its size in the field a drag uses for its end point. Run cuts the
            // fraction off, so 640.5 becomes 640.
            a.to = {static_cast<float>(v[0]), static_cast<float>(v[1])};
        } else {
            return fail("unknown action '" + verb + "' (tap, press, key, drag, resize)");
        }
        player.actions_.push_back(a);
    }
    // Advance looks only at the next action in the list, so the list must be in time order,
    // whatever the order of the lines. The sort is stable to keep actions of equal time as
    // written: lines at 2, 1 and 1 replay as the second, the third, then the first.
    std::stable_sort(player.actions_.begin(), player.actions_.end(),
                     [](const Action& x, const Action& y) { return x.time < y.time; });
    return player;
}

void ScriptPlayer::Report(const Action& a, const std::string& what) {
    std::string line = "script line " + std::to_string(a.line) + ": " + what;
    std::fprintf(stderr, "%s\n", line.c_str());
    problems_.push_back(line);
}

// Finds the point to tap, the centre of the widget, or reports why it cannot be tapped and returns
// nothing. The cheap refusals come first: missing, hidden, then for a press no onDown handler.
std::optional<Vec2> ScriptPlayer::Reachable(const Action& a, Scene& scene, bool needsPressHandler) {
    Node* node = scene.Find(a.target);
    if (!node) {
        Report(a, "there is no '" + a.target + "' to " + (needsPressHandler ? "press" : "tap"));
        return std::nullopt;
    }
    if (!node->ActiveInHierarchy()) {
        Report(a, "'" + a.target + "' is hidden");
        return std::nullopt;
    }
    // A tap on a widget that is not interactable is reported, and still made: the game answers it as it would
    // answer a player (a sound, and a tip saying why when it knows).
    if (auto* b = node->Get<Button>(); b && !b->interactable) Report(a, "'" + a.target + "' is not interactable");
    if (auto* t = node->Get<Toggle>(); t && !t->interactable) Report(a, "'" + a.target + "' is not interactable");
    if (needsPressHandler) {
        auto* events = node->Get<PointerEvents>();
        if (!events || !events->onDown) {
            Report(a, "'" + a.target + "' takes no press");
            return std::nullopt;
        }
    }
    Vec2 at = node->WorldRect().Center();
    // The hit may be a child of the widget, such as a label on a button, so the walk goes up
    // through the parents. Meeting the widget on the way means the tap belongs to it; otherwise
    // something else lies on top.
    Node* hit = scene.HitTest(at);
    for (Node* n = hit; n; n = n->Parent())
        if (n == node) return at;
    Report(a, "'" + a.target + "' is covered by '" + (hit ? hit->Path() : std::string("nothing")) + "'");
    return std::nullopt;
}

// A tap on "A|B|C" taps the first of those widgets that is shown: a script cannot know which of several
// result pop-ups a random draw opened.
ScriptPlayer::Action ScriptPlayer::FirstShown(const Action& a, Scene& scene) {
    if (a.target.find('|') == std::string::npos) return a;
    Action chosen = a;
    std::size_t begin = 0;
    // For "A|B" the first pass takes "A" and sets begin to 2; the second finds no further bar,
    // takes "B" and sets begin to 4, past the size of 3, which ends the loop.
    while (begin <= a.target.size()) {
        std::size_t end = a.target.find('|', begin);
        if (end == std::string::npos) end = a.target.size();
        chosen.target = a.target.substr(begin, end - begin);
        Node* node = scene.Find(chosen.target);
        if (node && node->ActiveInHierarchy()) return chosen;
        begin = end + 1;
    }
    // None is shown, so the full list is put back and the report names all the alternatives, not
    // just the last one tried.
    chosen.target = a.target;
    return chosen;
}

// Only a tap may list alternatives; a press looks up its target exactly as written.
void ScriptPlayer::Run(const Action& given, Scene& scene) {
    const Action a = given.kind == Kind::Tap ? FirstShown(given, scene) : given;
    switch (a.kind) {
    case Kind::Tap:
    case Kind::Press:
        if (auto at = Reachable(a, scene, a.kind == Kind::Press)) {
            // Down and up are queued together at the same point. A press queues the same pair as a
            // tap and differs only in the handler Reachable demands.
            scene.Queue({InputKind::PointerDown, *at, 0});
            scene.Queue({InputKind::PointerUp, *at, 0});
        }
        break;
    case Kind::Key: scene.Queue({InputKind::Key, {}, KeyCode(a.target)}); break;
    case Kind::Drag:
        // Only the pointer-down is sent here. The moves and the release come from later calls of
        // Advance, which read the copy kept in drag_.
        scene.Queue({InputKind::PointerDown, a.from, 0});
        dragging_ = true;
        drag_ = a;
        break;
    case Kind::Resize:
        // The callback is set from outside, through GameSession; without one the action is
        // reported and skipped.
        if (resizeWindow) {
            resizeWindow(static_cast<int>(a.to.x), static_cast<int>(a.to.y));
        } else {
            Report(a, "there is no window to resize");
        }
        break;
    }
}

// The running drag is moved before new actions are started, so one that ends in this frame lets
// the waiting actions run in the same frame. A drag started here gets its first move on the next
// call, even if it takes no time.
void ScriptPlayer::Advance(Scene& scene, float dt) {
    time_ += dt;
    if (dragging_) {
        // Progress runs from 0 to 1, counted from the drag's time in the script. A drag due at 2.0
        // that takes 0.5 seconds is at (2.25 - 2.0) / 0.5 = 0.5 when the clock shows 2.25, halfway
        // along. No duration counts as finished, which avoids a division by zero; min stops a long
        // frame from overshooting the end.
        double t = drag_.seconds <= 0 ? 1 : std::min(1.0, (time_ - drag_.time) / drag_.seconds);
        Vec2 p = drag_.from + (drag_.to - drag_.from) * static_cast<float>(t);
        scene.Queue({InputKind::PointerMove, p, 0});
        if (t >= 1) {
            scene.Queue({InputKind::PointerUp, drag_.to, 0});
            dragging_ = false;
        }
    }
    // A drag holds back what comes after it, but for a resize of the window, which may fall in the middle of it.
    while (next_ < actions_.size() && actions_[next_].time <= time_ && (!dragging_ || actions_[next_].kind == Kind::Resize))
        Run(actions_[next_++], scene);
}

}  // namespace td
