#include "frontend/SdlApp.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "engine/TouchArea.h"
#include "frontend/CanvasFit.h"
#include "frontend/DesktopSaveExchange.h"
#include "frontend/GlyphAtlas.h"
#include "frontend/Renderer.h"
#include "frontend/SdlAudio.h"

#ifdef __EMSCRIPTEN__
#include "frontend/web/BrowserHost.h"
#include "frontend/web/BrowserSaveExchange.h"
#endif

namespace td {
namespace {

// Where a browser differs from a desktop. Its window is the page's canvas, made at the layout size and then given
// the screen's own pixels by the page (tiandao_fit; SDL's high-DPI doubling would fill only a quarter of it with
// the software renderer, so it is not asked for); the page drives the main loop (see Main);
// there are no threads, so sounds are composed on the game thread once the first frame is up.
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif

std::atomic<bool> gStopRequested{false};
std::atomic<int> gStopSignal{0};

// Every signal whose default action ends the process ends the loop through the normal closing path, which
// saves: Ctrl-C, SIGTERM, SIGHUP (the terminal closed), SIGQUIT, the user signals, the timers, the CPU limit,
// SIGPWR (power failing) and the real-time signals. A second one ends at once. The faults (SIGSEGV, SIGBUS,
// SIGILL, SIGFPE, SIGABRT, SIGTRAP, SIGSYS) are left to end the process: its memory is not to be trusted, and
// the last save stays whole.
void OnStopSignal(int number) {
    gStopSignal = number;
    if (gStopRequested.exchange(true)) {
        std::signal(number, SIG_DFL);
        std::raise(number);
    }
}

std::vector<int> StopSignals() {
    std::vector<int> numbers{SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU};
#ifdef SIGPWR
    numbers.push_back(SIGPWR);
#endif
#ifdef SIGIO
    numbers.push_back(SIGIO);
#endif
#ifdef SIGSTKFLT
    numbers.push_back(SIGSTKFLT);
#endif
#ifdef SIGRTMIN
    for (int n = SIGRTMIN; n <= SIGRTMAX; ++n) numbers.push_back(n);
#endif
    return numbers;
}

void InstallStopHandlers() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int number : StopSignals()) sigaction(number, &action, nullptr);
    // With the terminal gone, a log line to a pipe whose reader died must not end the game before it saves; and
    // a write past the file-size limit fails (a save that could not be written, told as such) instead.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
}

// Without a GPU the "accelerated" renderer is Mesa's OpenGL in software: it adds some 75 MB and a tenth of a second
// at start and draws no faster than SDL's own software renderer, which our cached pictures keep quick. So without
// a GPU device we draw in software and present straight to the window. SDL_RENDER_DRIVER still decides when set.
bool PreferSoftwareRenderer() {
    if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) return false;
#ifdef __linux__
    std::error_code ec;
    if (!std::filesystem::exists("/dev/dri", ec)) {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return true;
    }
#endif
    return false;
}

std::unique_ptr<SaveExchange> MakeSaveExchange() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserSaveExchange>();
#else
    return std::make_unique<DesktopSaveExchange>();
#endif
}

std::uint64_t TimeSeed() {
    const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return wall ^ (mono << 17) ^ 0x9e3779b97f4a7c15ull;
}

}  // namespace

int SdlApp::Main(FrontendOptions options, GameFactory makeGame) {
#ifdef __EMSCRIPTEN__
    // The page calls the game's frames long after main has returned: the game lives as long as the page.
    // A headless run (under Node) runs its frames back to back, as on a desktop.
    if (!options.headless) return BrowserHost::Start(*new SdlApp(std::move(options), std::move(makeGame)));
#endif
    SdlApp app(std::move(options), std::move(makeGame));
    return app.Run();
}

SdlApp::SdlApp(FrontendOptions options, GameFactory makeGame) :
    options_(std::move(options)), makeGame_(std::move(makeGame)) {}

SdlApp::~SdlApp() {
    if (session_) session_->GetScene().SetTextLayouter(nullptr);
    renderer_.reset();
    atlas_.reset();
    session_.reset();  // closes the sound device with the audio the game owns
    if (sdl_) SDL_DestroyRenderer(sdl_);
    FreeSurface();
    if (window_) SDL_DestroyWindow(window_);
    if (ttfStarted_) TTF_Quit();
    if (sdlStarted_) SDL_Quit();
}

std::string SdlApp::DataDir() const { return DataDirFor(options_.dataDir); }

std::string SdlApp::DataDirFor(const std::string& dataDir) {
    if (!dataDir.empty()) return dataDir;
    char* pref = SDL_GetPrefPath("tiandao", "tiandao");
    if (!pref) return {};
    std::string dir = pref;
    SDL_free(pref);
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

std::string SdlApp::StaticDir() const {
    if (!options_.staticDir.empty()) return options_.staticDir;
#ifdef TIANDAO_STATIC_DIR
    // The tables of the source tree this binary was built from, while they are still there.
    std::error_code ec;
    if (std::filesystem::is_directory(TIANDAO_STATIC_DIR, ec)) return TIANDAO_STATIC_DIR;
#endif
    char* base = SDL_GetBasePath();
    std::string dir = base ? std::string(base) + "data" : std::string("data");
    if (base) SDL_free(base);
    return dir;
}

int SdlApp::OpenOutput() {
    if (options_.headless) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(kLayoutWidth), static_cast<int>(kLayoutHeight), 32,
                                                  SDL_PIXELFORMAT_RGB888);
        sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        const bool sized = options_.windowWidth > 0 && options_.windowHeight > 0;
        const int width = kInBrowser ? static_cast<int>(kLayoutWidth) : sized ? options_.windowWidth : kWindowWidth;
        const int height = kInBrowser ? static_cast<int>(kLayoutHeight) : sized ? options_.windowHeight : kWindowHeight;
        const Uint32 flags = kInBrowser ? 0u : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        window_ = SDL_CreateWindow("天道", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
        if (!window_) {
            std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
            return 1;
        }
        SDL_SetWindowMinimumSize(window_, kWindowWidth / 3, kWindowHeight / 3);
        CreateWindowRenderer();
    }
    if (!sdl_) {
        std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
        return 1;
    }
    return 0;
}

void SdlApp::CreateWindowRenderer() {
    if (!PreferSoftwareRenderer()) {
        sdl_ = SDL_CreateRenderer(window_, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    }
    canvasWindow_ = !sdl_ && !kInBrowser && PreferSoftwareRenderer();
    if (canvasWindow_) FitCanvas(static_cast<int>(kLayoutWidth), static_cast<int>(kLayoutHeight));
    if (!sdl_) sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

void SdlApp::FitCanvas(int width, int height) {
    const bool surfaceGone = drawsIntoWindow_ && windowResized_;
    windowResized_ = false;
    if (surface_ && sdl_ && surface_->w == width && surface_->h == height && !surfaceGone) return;
    Scene* scene = session_ ? &session_->GetScene() : nullptr;
    if (scene) scene->SetTextLayouter(nullptr);
    renderer_.reset();
    atlas_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    FreeSurface();
    // A window of just this size whose own surface is opaque RGB888 is drawn into directly: showing a frame then
    // copies nothing. Otherwise a picture of our own, opaque, in the format of most windows' surfaces, so showing
    // it is a plain copy.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSizeInPixels(window_, &windowWidth, &windowHeight);
    SDL_Surface* own = windowWidth == width && windowHeight == height ? SDL_GetWindowSurface(window_) : nullptr;
    drawsIntoWindow_ = own && own->w == width && own->h == height && own->format->format == SDL_PIXELFORMAT_RGB888;
    surface_ = drawsIntoWindow_ ? own : SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
    sdl_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!sdl_) {  // no picture of our own: SDL's own software window, then
        FreeSurface();
        canvasWindow_ = false;
        sdl_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
        if (!sdl_) return;
    }
    if (!font_.empty()) {
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        atlas_->Open(font_);
        if (scene) scene->SetTextLayouter(atlas_.get());  // a new layouter lays out every label again
    }
}

void SdlApp::FreeSurface() {
    if (surface_ && !drawsIntoWindow_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
    drawsIntoWindow_ = false;
}

void SdlApp::OutputSize(int& width, int& height) const {
    width = height = 0;
    if (canvasWindow_)
        SDL_GetWindowSizeInPixels(window_, &width, &height);
    else
        SDL_GetRendererOutputSize(sdl_, &width, &height);
}

int SdlApp::Run() {
    InstallStopHandlers();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A headless run needs no video or sound subsystem: its renderer draws into a plain surface.
    if (SDL_Init(options_.headless ? 0 : SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "Cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    sdlStarted_ = true;

    if (NeedsDrawing()) {
        if (TTF_Init() != 0) {
            std::fprintf(stderr, "Cannot start SDL_ttf: %s\n", TTF_GetError());
            return 1;
        }
        ttfStarted_ = true;
        const std::string font = font_ = GlyphAtlas::FindFont(options_.font);
        if (font.empty()) {
            std::fprintf(stderr, "No CJK font found: install the Debian package fonts-wqy-microhei, or pass --font FILE\n");
            return 1;
        }
        if (int rc = OpenOutput(); rc != 0) return rc;
        if (!atlas_) {
            atlas_ = std::make_unique<GlyphAtlas>(sdl_);
            atlas_->Open(font);
        }
        renderer_ = std::make_unique<Renderer>(sdl_, *atlas_, Vec2{kLayoutWidth, kLayoutHeight}, 1.0f, surface_,
                                               canvasWindow_ ? window_ : nullptr);
        if (!renderer_->Ready()) return 1;
    }

    const std::string dataDir = DataDir();
    if (dataDir.empty()) {
        std::fprintf(stderr, "Cannot find a folder for the save files (%s): pass --data-dir DIR\n", SDL_GetError());
        return 1;
    }
    std::unique_ptr<Audio> audio;
    if (options_.headless) {
        audio = std::make_unique<SilentAudio>();
    } else {
        audio = SdlAudio::Open(kInBrowser ? SdlAudio::Composer::GameThread : SdlAudio::Composer::Worker);
        sdlAudio_ = dynamic_cast<SdlAudio*>(audio.get());
    }
    const std::uint64_t seed = options_.seedGiven ? options_.seed : TimeSeed();
    std::string error;
    session_ = makeGame_(std::make_unique<FileStore>(dataDir, StaticDir()), std::move(audio), seed, error);
    if (!session_) {
        sdlAudio_ = nullptr;
        std::fprintf(stderr, "tiandao: %s\nTry 'tiandao --help' for the list of options.\n", error.c_str());
        return 2;
    }
    session_->UseSaveExchange(MakeSaveExchange());
    if (window_ && !kInBrowser) session_->UseWindowResizer([this](int w, int h) { pendingResize_ = {w, h}; });
    // Each frame's layout step builds the glyph meshes of what is shown, headless or not.
    if (atlas_) session_->GetScene().SetTextLayouter(atlas_.get());
    FitView(false);
    if (kInBrowser && !options_.headless) return 0;  // the page runs the loop (see Main)

    Loop();
    if (int number = gStopSignal.load()) Log::Write("signal " + std::to_string(number) + ": saving, then closing");
    session_->Quit();

    int rc = 0;
    if (!options_.screenshot.empty()) {
        // Headless runs draw only this last frame. A screenshot is of the layout at one pixel a unit, whatever the
        // window's pixels: a window's last frame is drawn again at that scale.
        Scene& scene = session_->GetScene();
        if (renderer_->Scale() != 1) MakeRenderer(1);
        scene.BuildTextMeshes();  // closing may have changed texts since the last frame
        renderer_->Draw(scene);
        if (!renderer_->SavePng(options_.screenshot)) rc = 1;
    }
    return rc;
}

void SdlApp::Loop() {
    using Clock = std::chrono::steady_clock;
    // One frame a refresh of the display the window is on (60 a second when it does not say).
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : -1;
    const int hz = display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto period = std::chrono::microseconds(1000000 / std::clamp(hz, 30, 240));
    SDL_RendererInfo info{};
    const bool vsync = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    for (;;) {
        const auto start = Clock::now();
        if (!Step()) break;
        // A present that waits for the display paces the loop by itself; otherwise (a software renderer, or a
        // frame that showed nothing new) the loop sleeps out the rest of the refresh rather than spin a core.
        if (!options_.headless && !(vsync && presented_)) std::this_thread::sleep_until(start + period);
    }
}

bool SdlApp::Step() {
    if (quit_ || gStopRequested) return false;
    if (options_.frames && frames_ >= *options_.frames) return false;
    if (pendingResize_) {
        SDL_SetWindowSize(window_, pendingResize_->first, pendingResize_->second);
        pendingResize_.reset();
    }
    if (!options_.headless) PollEvents();
    if (quit_ || gStopRequested) return false;

    const double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    float dt = 1.0f / 60;
    if (options_.dt) {
        dt = static_cast<float>(*options_.dt);
    } else if (!options_.headless && previousSeconds_ >= 0) {
        dt = static_cast<float>(now - previousSeconds_);
    }
    previousSeconds_ = now;

    if (sdlAudio_) sdlAudio_->Update();
    session_->Frame(dt);
    ++frames_;
    FollowLoads();
    if (options_.headless || !renderer_) return true;

    // While no one touches the game, what moves is decoration (pulses, twinkles, drifting things): it is drawn
    // every second frame. Input, and the frames after it, are drawn at once.
    presented_ = false;
    const Scene& scene = session_->GetScene();
    if (scene.PointerHeld() || scene.InputRouted() != inputSeen_) lastInputSeconds_ = now;  // a --play script too
    inputSeen_ = scene.InputRouted();
    const bool idle = now - lastInputSeconds_ > kIdleSeconds;
    if (idle && !skipped_) {
        skipped_ = true;
        return true;
    }
    skipped_ = false;
    renderer_->Draw(session_->GetScene());
    presented_ = renderer_->Present();
    return true;
}

void SdlApp::SaveForBackground() {
    if (session_) session_->SaveAll();
}

bool SdlApp::NodeCenter(const std::string& path, Vec2& center) {
    Node* node = session_ ? session_->GetScene().Find(path) : nullptr;
    if (!node) return false;
    center = node->WorldRect().Center();  // laid out by the last frame
    return true;
}

std::string SdlApp::VisibleTexts() { return session_ ? session_->VisibleTexts() : std::string(); }

std::string SdlApp::TouchAreas() {
    std::string lines;
    if (!session_) return lines;
    char numbers[96];
    for (const TouchArea& a : ReachableTouchAreas(session_->GetScene())) {
        std::snprintf(numbers, sizeof numbers, "\t%.1f %.1f %.1f %.1f\n", static_cast<double>(a.rect.x),
                      static_cast<double>(a.rect.y), static_cast<double>(a.rect.w), static_cast<double>(a.rect.h));
        lines += a.node->Path() + numbers;
    }
    return lines;
}

void SdlApp::QueuePointer(InputKind kind, float windowX, float windowY) {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(ow, oh);
    if (ww <= 0 || wh <= 0) return;
    // Window coordinates to output pixels (they differ on high-density screens), then into the layout.
    const Vec2 output{windowX * static_cast<float>(ow) / static_cast<float>(ww),
                      windowY * static_cast<float>(oh) / static_cast<float>(wh)};
    InputEvent e;
    e.kind = kind;
    e.point = Letterbox(ow, oh, session_->GetScene().ViewSize()).ToLayout(output);
    session_->GetScene().Queue(e);
}

void SdlApp::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type != SDL_WINDOWEVENT || e.window.event != SDL_WINDOWEVENT_MOVED)
            lastInputSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING: quit_ = true; break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // The platform may stop us without another word once we are in the background.
            if (!savedForBackground_) SaveForBackground();
            savedForBackground_ = true;
            break;
        case SDL_APP_LOWMEMORY: session_->SaveAll(); break;  // the next thing freed may be us
        case SDL_DROPFILE:
            ImportFile(e.drop.file);
            SDL_free(e.drop.file);
            break;
        case SDL_RENDER_TARGETS_RESET: renderer_->TargetsLost(); break;
        case SDL_WINDOWEVENT:
            // Only what changed is shown each frame: a window that was uncovered, resized or restored needs all of it.
            switch (e.window.event) {
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                // A resized window's surface is a new one: drawn into directly, it needs a new renderer at once.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && drawsIntoWindow_) windowResized_ = true;
                FitView(windowResized_);
                renderer_->OutputLost();
                break;
            default: break;
            }
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND: savedForBackground_ = false; break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            QueuePointer(e.type == SDL_MOUSEBUTTONDOWN ? InputKind::PointerDown : InputKind::PointerUp,
                         static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
            QueuePointer(InputKind::PointerMove, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.type == SDL_FINGERDOWN && !fingerDown_) {
                fingerDown_ = true;
                finger_ = e.tfinger.fingerId;
            } else if (!fingerDown_ || e.tfinger.fingerId != finger_) {
                break;
            }
            int ww = 0, wh = 0;
            SDL_GetWindowSize(window_, &ww, &wh);
            const InputKind kind = e.type == SDL_FINGERDOWN   ? InputKind::PointerDown
                                   : e.type == SDL_FINGERUP ? InputKind::PointerUp
                                                            : InputKind::PointerMove;
            if (e.type == SDL_FINGERUP) fingerDown_ = false;
            QueuePointer(kind, e.tfinger.x * static_cast<float>(ww), e.tfinger.y * static_cast<float>(wh));
            break;
        }
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            const SDL_Keycode sym = e.key.keysym.sym;
            InputEvent key;
            key.kind = InputKind::Key;
            key.key = sym < 128 ? std::tolower(static_cast<int>(sym)) : static_cast<int>(sym);
            if (sym == SDLK_AC_BACK) key.key = kKeyBack;  // a phone's back button backs out like Escape
            session_->GetScene().Queue(key);
            break;
        }
        default: break;
        }
    }
}

void SdlApp::ImportFile(const std::string& path) {
    if (session_) session_->ImportArchive(DesktopSaveExchange::ReadDropped(path));
}

bool SdlApp::Back() { return session_ && session_->GetScene().Back(); }

void SdlApp::ResizeWindow(int width, int height) {
    if (!window_) return;
    SDL_SetWindowSize(window_, width, height);
    if (drawsIntoWindow_) windowResized_ = true;
    FitView(windowResized_);
    if (renderer_) renderer_->OutputLost();
}

Vec2 SdlApp::ViewSize() { return session_ ? session_->GetScene().ViewSize() : Vec2{kLayoutWidth, kLayoutHeight}; }

void SdlApp::FollowLoads() {
    if (session_->Loads() == loads_) return;
    loads_ = session_->Loads();
    // A game loaded in place has a scene of its own: it lays its texts out with the same atlas.
    if (atlas_) session_->GetScene().SetTextLayouter(atlas_.get());
    if (renderer_) FitView(true);
}

void SdlApp::FitView(bool always) {
    if (!renderer_ || !session_) return;
    Scene& scene = session_->GetScene();
    const Vec2 before = scene.ViewSize();
    if (window_) {
        int ow = 0, oh = 0;
        OutputSize(ow, oh);
        if (ow > 0 && oh > 0) scene.SetViewSize(Letterbox::ViewFor(ow, oh));
    }
    const Vec2 view = scene.ViewSize();
    const float scale = OutputScale(view);
    if (always || view.x != before.x || view.y != before.y || scale != renderer_->Scale()) MakeRenderer(scale);
}

float SdlApp::OutputScale(Vec2 view) const {
    if (!window_) return 1;
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    if (ow <= 0 || oh <= 0) return 1;
    // The window's own pixels, as the letterbox shows the view; at most as many rows as a page's canvas gets.
    return std::min(Letterbox(ow, oh, view).Scale(), static_cast<float>(CanvasFit::kMaxPixelHeight) / view.y);
}

void SdlApp::MakeRenderer(float scale) {
    renderer_.reset();
    Scene& scene = session_->GetScene();
    const Vec2 view = scene.ViewSize();
    if (canvasWindow_) FitCanvas(Renderer::Pixels(view.x, scale), Renderer::Pixels(view.y, scale));
    // Glyphs are rasterised at the pixels they are shown at: at a new scale, every label is laid out again.
    if (atlas_->SetScale(scale)) scene.InvalidateTextMeshes();
    renderer_ = std::make_unique<Renderer>(sdl_, *atlas_, view, scale, surface_, canvasWindow_ ? window_ : nullptr);
}

void SdlApp::RebuildGraphics() {
    if (!renderer_ || !window_) return;
    session_->GetScene().SetTextLayouter(nullptr);
    renderer_.reset();
    atlas_.reset();
    SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
    FreeSurface();
    CreateWindowRenderer();
    if (!sdl_) {
        Log::Write(std::string("the graphics could not be made again: ") + SDL_GetError());
        return;
    }
    if (!atlas_) {
        atlas_ = std::make_unique<GlyphAtlas>(sdl_);
        atlas_->Open(font_);
    }
    MakeRenderer(OutputScale(session_->GetScene().ViewSize()));
    session_->GetScene().SetTextLayouter(atlas_.get());  // a new layouter lays out every label again
}

}  // namespace td
