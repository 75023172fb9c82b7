#include "frontend/web/BrowserHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Log.h"
#include "frontend/CanvasFit.h"
#include "frontend/SdlApp.h"

namespace td {
namespace {

SdlApp* gApp = nullptr;

// The script time of recent frames, in milliseconds, and when the first one ended.
struct FrameTimes {
    static constexpr std::size_t kKept = 600;
    std::vector<double> recent = std::vector<double>(kKept, 0.0);
    std::size_t next = 0;
    long count = 0;
    double firstFrameEnd = -1;  // performance.now() when the first frame had been drawn

    void Add(double ms) {
        recent[next] = ms;
        next = (next + 1) % kKept;
        ++count;
    }
};
FrameTimes gTimes;

// The game's log stays out of the browser's console (which is for warnings and errors): the recent lines are
// kept here, for tiandao_log().
struct KeptLog {
    static constexpr std::size_t kKept = 400;
    std::deque<std::string> lines;
    void Add(std::string_view line) {
        lines.emplace_back(line);
        if (lines.size() > kKept) lines.pop_front();
    }
};
KeptLog gLog;

void OneFrame(void*) {
    const double start = emscripten_get_now();
    if (!gApp->Step()) {
        emscripten_cancel_main_loop();
        gApp->SaveForBackground();
        return;
    }
    const double end = emscripten_get_now();
    gTimes.Add(end - start);
    if (gTimes.firstFrameEnd < 0) {
        gTimes.firstFrameEnd = end;
        emscripten_run_script("if (Module.onFirstFrame) Module.onFirstFrame()");
    }
}

}  // namespace

int BrowserHost::Start(SdlApp& app) {
    gApp = &app;
    Log::SetSink([](std::string_view line) { gLog.Add(line); });
    if (int rc = app.Run(); rc != 0) return rc;
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
    return 0;
}

}  // namespace td

extern "C" {

// The page is hidden: a phone may end a hidden tab without a word, so save now.
EMSCRIPTEN_KEEPALIVE void tiandao_page_hidden() {
    if (td::gApp) td::gApp->SaveForBackground();
}

// The file at `path` (written by the page from the file the player chose) is a save archive to import.
EMSCRIPTEN_KEEPALIVE void tiandao_import_file(const char* path) {
    if (td::gApp && path) td::gApp->ImportFile(path);
}

// The canvas's graphics context was lost and is back: make every texture again and draw the whole screen.
EMSCRIPTEN_KEEPALIVE void tiandao_context_restored() {
    if (td::gApp) td::gApp->RebuildGraphics();
}

// The page gives the game `cssWidth` x `cssHeight` CSS pixels (its viewport inside the safe areas) at
// `pixelRatio` device pixels each: the canvas takes the CSS size that shows the view whole and the pixels of the
// screen under it, and the view takes the shape.
EMSCRIPTEN_KEEPALIVE void tiandao_fit(double cssWidth, double cssHeight, double pixelRatio) {
    if (!td::gApp) return;
    const td::CanvasFit fit = td::CanvasFit::For(static_cast<float>(cssWidth), static_cast<float>(cssHeight),
                                                 static_cast<float>(pixelRatio));
    emscripten_set_element_css_size("#canvas", fit.cssWidth, fit.cssHeight);
    td::gApp->ResizeWindow(fit.pixelWidth, fit.pixelHeight);
}

// The view's size in layout units, as "w h" (720 x 1280 on a 9:16 screen).
EMSCRIPTEN_KEEPALIVE const char* tiandao_view_size() {
    static char text[48];
    const td::Vec2 view = td::gApp ? td::gApp->ViewSize() : td::Vec2{td::kLayoutWidth, td::kLayoutHeight};
    std::snprintf(text, sizeof text, "%.0f %.0f", static_cast<double>(view.x), static_cast<double>(view.y));
    return text;
}

// The back gesture: 1 when it closed something (the top pop-up, through its own close), 0 on a bare screen.
EMSCRIPTEN_KEEPALIVE int tiandao_back() { return td::gApp && td::gApp->Back() ? 1 : 0; }

// The game's recent log lines, one a line. The pointer is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tiandao_log() {
    static std::string text;
    text.clear();
    for (const std::string& line : td::gLog.lines) text += line + "\n";
    return text.c_str();
}

// Every visible text: a line each, the node's path, a tab and the text. The pointer is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tiandao_visible_texts() {
    static std::string texts;
    texts = td::gApp ? td::gApp->VisibleTexts() : std::string();
    return texts.c_str();
}

// Where the node of this path has its centre, in layout units (of the view, tiandao_view_size), as "x y"; empty when there is none.
EMSCRIPTEN_KEEPALIVE const char* tiandao_node_center(const char* path) {
    static char text[64];
    td::Vec2 center;
    if (!td::gApp || !path || !td::gApp->NodeCenter(path, center)) return "";
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(center.x), static_cast<double>(center.y));
    return text;
}

// The script time of the frames so far, as JSON: their count, the first frame's end (performance.now()), and the
// median, 95th percentile and largest of the recent frames' times in milliseconds.
EMSCRIPTEN_KEEPALIVE const char* tiandao_frame_stats() {
    static char json[200];
    const td::FrameTimes& t = td::gTimes;
    std::vector<double> kept(t.recent.begin(),
                             t.recent.begin() + static_cast<long>(std::min<long>(t.count, td::FrameTimes::kKept)));
    std::sort(kept.begin(), kept.end());
    auto at = [&](double q) { return kept.empty() ? 0.0 : kept[static_cast<std::size_t>(q * static_cast<double>(kept.size() - 1))]; };
    std::snprintf(json, sizeof json, "{\"frames\":%ld,\"firstFrameEnd\":%.1f,\"median\":%.3f,\"p95\":%.3f,\"max\":%.3f}",
                  t.count, t.firstFrameEnd, at(0.5), at(0.95), kept.empty() ? 0.0 : kept.back());
    return json;
}

// Every button and toggle a player can tap now, a line each: its path, a tab, and where it answers taps (x, y,
// width and height in layout units). The pointer is valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* tiandao_touch_areas() {
    static std::string areas;
    areas = td::gApp ? td::gApp->TouchAreas() : std::string();
    return areas.c_str();
}

}  // extern "C"
