#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <functional>
#include <optional>
#include <utility>

#include "engine/Audio.h"
#include "engine/FileStore.h"
#include "engine/HostedGame.h"
#include "engine/InputEvent.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace td {

class GlyphAtlas;
class Renderer;
class SdlAudio;

// What the front end takes from the command line.
struct FrontendOptions {
    std::string dataDir;         // empty: the platform's per-user folder
    bool headless = false;       // no window, no sound; frames run back to back
    std::optional<long> frames;  // quit after this many frames (through the normal closing path)
    std::optional<double> dt;    // fixed frame time in seconds (1/60 by default when headless)
    std::uint64_t seed = 0;
    bool seedGiven = false;      // otherwise seeded from the time
    std::string font;            // a CJK font file; empty: look for one
    std::string screenshot;      // write a PNG of the last frame when quitting
    std::string staticDir;       // the read-only tables
    int windowWidth = 0, windowHeight = 0;  // the window's size at start; 0: the default
};

// Builds the game once the platform's services exist. Returns null, with `error` filled, for an option the game
// cannot follow.
using GameFactory = std::function<std::unique_ptr<HostedGame>(std::unique_ptr<FileStore> files, std::unique_ptr<Audio> audio,
                                                              std::uint64_t seed, std::string& error)>;

// The game on a desktop: a resizable window (or, headless, an offscreen picture), the main loop that turns SDL
// events into the scene's input, runs frames and draws them, and the closing paths that save everything.
class SdlApp {
public:
    // Runs the game as the options ask: a desktop run returns when the game has closed; in a browser the page
    // drives the frames from then on and this returns at once, leaving the game running.
    static int Main(FrontendOptions options, GameFactory makeGame);

    SdlApp(FrontendOptions options, GameFactory makeGame);
    ~SdlApp();
    SdlApp(const SdlApp&) = delete;
    SdlApp& operator=(const SdlApp&) = delete;

    // Runs until the window is closed, a signal whose default is to end the process arrives, or the frame count is
    // reached; then saves and (with --screenshot) writes the last frame. Returns the process exit code:
    // 0, 1 when the platform fails us (no font, no window), 2 for an option the game cannot follow.
    int Run();

    // The save folder: `dataDir` (--data-dir) when given, or the platform's per-user folder; empty when there is none.
    static std::string DataDirFor(const std::string& dataDir);
    // One pass of the main loop: input, a frame, drawing. False once the game should close.
    bool Step();
    // The game goes to the background (a hidden page, an app sent away): save everything now.
    void SaveForBackground();
    // Every button and toggle a player can tap now and where it answers taps, in layout units, a line each: the
    // node's path, a tab, then x, y, width and height.
    std::string TouchAreas();
    // Every visible text, as --dump-texts writes it.
    std::string VisibleTexts();
    // Where the named node's centre is, in layout units; false when there is no such node.
    bool NodeCenter(const std::string& path, Vec2& center);
    // A save archive in a file the player brought (dropped on the window, chosen in a page): the game checks it
    // and asks before it loads it.
    void ImportFile(const std::string& path);
    // The graphics device was lost and is back: every texture and cached picture is made again and the whole
    // screen drawn.
    void RebuildGraphics();
    // The back key, from outside a frame (a browser's back gesture): true when it closed something.
    bool Back();
    // Gives the window (a page's canvas) this many pixels; the view follows its shape.
    void ResizeWindow(int width, int height);
    // The scene's view, in layout units.
    Vec2 ViewSize();

    static constexpr int kWindowWidth = 450;
    static constexpr int kWindowHeight = 800;

private:
    bool NeedsDrawing() const { return !options_.headless || !options_.screenshot.empty(); }
    int OpenOutput();
    void CreateWindowRenderer();
    // A software window's renderer draws into a picture of ours, the layout picture (see Renderer), which must be
    // of its size: a new size needs a new picture, a renderer on it, and an atlas of that renderer's glyphs.
    void FitCanvas(int width, int height);
    void FreeSurface();  // surface_, unless it is the window's
    // The output's size in pixels: the window's, or the renderer's.
    void OutputSize(int& width, int& height) const;
    std::string DataDir() const;
    std::string StaticDir() const;
    void Loop();
    void PollEvents();
    // Queues a pointer event given in window coordinates, converted to layout units.
    void QueuePointer(InputKind kind, float windowX, float windowY);
    // A new widget tree (an imported save was loaded): pictures kept of the old one are dropped.
    void FollowLoads();
    // Gives the scene the view the output's shape asks for (a window's or canvas's aspect; a headless run keeps the
    // layout's 720 x 1280), with a renderer of that size. `always`: make the renderer even if the view is the same.
    void FitView(bool always);
    // The layout picture's pixels per layout unit for this view in the output: the window's own (1 headless).
    float OutputScale(Vec2 view) const;
    // A renderer of the scene's view drawn at `scale`, with the glyph atlas rasterising at that scale.
    void MakeRenderer(float scale);

    FrontendOptions options_;
    GameFactory makeGame_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // what the software renderer draws into: a headless run's output, or a canvas
    bool canvasWindow_ = false;       // surface_ is a software window's layout picture
    // surface_ is the window's own surface (the layout picture is drawn straight into what the window shows). The
    // window frees that surface when it is resized, so the renderer is made again before anything is drawn.
    bool drawsIntoWindow_ = false;
    bool windowResized_ = false;  // since the renderer was made on the window's surface
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<GlyphAtlas> atlas_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<HostedGame> session_;
    SdlAudio* sdlAudio_ = nullptr;  // owned by the game; null when silent

    bool sdlStarted_ = false;
    bool ttfStarted_ = false;
    bool quit_ = false;
    bool savedForBackground_ = false;
    bool fingerDown_ = false;
    long frames_ = 0;
    int loads_ = 1;  // of the game the renderer has drawn
    std::string font_;
    double previousSeconds_ = -1;  // steady-clock time of the previous Step
    // Idle: no event for this long. Then every second frame is not drawn (see Step).
    static constexpr double kIdleSeconds = 1.0;
    double lastInputSeconds_ = 0;  // steady-clock time of the last event or routed input
    std::uint64_t inputSeen_ = 0;  // input events the scene had routed by the last frame
    bool skipped_ = false;         // the last frame was not drawn
    bool presented_ = false;       // the last frame was presented
    // A resize a replayed script asked for, made before the next frame's events are read, as a window system's is:
    // made in the middle of a frame, it would take the window's surface away before the frame is shown.
    std::optional<std::pair<int, int>> pendingResize_;
    std::int64_t finger_ = 0;  // the finger that drives the pointer; other fingers are ignored
};

}  // namespace td
