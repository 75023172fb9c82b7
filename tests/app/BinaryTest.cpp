// Runs the real game binary: its command line, a headless run, and a windowed run under Xvfb when it is installed.
// Built only with the front end, which defines TIANDAO_BINARY.
#ifdef TIANDAO_BINARY
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TempDir.h"

extern char** environ;

namespace td {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

const char* const kSaveFiles[] = {"AllDate.json",      "LoginData.json", "MingZhong.json",
                                  "AllShengLing.json", "ZhiBaoList.json", "DongTianList.json"};

std::string FindOnPath(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return {};
}

// A child process whose standard output and error are collected together.
class Child {
public:
    Child(const std::string& program, const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> argvStore{program};
        argvStore.insert(argvStore.end(), args.begin(), args.end());
        std::vector<std::string> envStore(env);
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string key = entry.substr(0, entry.find('=') + 1);
            bool overridden = false;
            for (const std::string& mine : env) overridden = overridden || mine.rfind(key, 0) == 0;
            if (!overridden) envStore.push_back(entry);
        }
        std::vector<char*> argv, envp;
        for (auto& a : argvStore) argv.push_back(a.data());
        for (auto& e : envStore) envp.push_back(e.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            ::execve(program.c_str(), argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        out_ = fds[0];
        ::fcntl(out_, F_SETFL, O_NONBLOCK);
    }
    ~Child() {
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        if (out_ >= 0) ::close(out_);
    }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const {
        if (pid_ > 0 && !exited_) ::kill(pid_, signal);
    }
    const std::string& Output() const { return output_; }

    // Reads output until `done` holds or the time is up; false when it timed out.
    template <class Done>
    bool ReadUntil(Done done, std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!done()) {
            if (Clock::now() > end) return false;
            Pump(50);
        }
        return true;
    }

    // Waits for the process to end; its exit code, or -1 when it was killed by a signal or had to be killed.
    int Wait(std::chrono::milliseconds timeout) {
        const auto end = Clock::now() + timeout;
        while (!exited_) {
            int status = 0;
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                code_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
                break;
            }
            if (Clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                exited_ = true;
                output_ += "\n[killed: it did not end in time]";
                return -1;
            }
            Pump(20);
        }
        Pump(0);
        return code_;
    }

private:
    void Pump(int waitMs) {
        pollfd p{out_, POLLIN, 0};
        if (::poll(&p, 1, waitMs) <= 0) return;
        char buffer[4096];
        ssize_t n;
        while ((n = ::read(out_, buffer, sizeof buffer)) > 0) output_.append(buffer, static_cast<std::size_t>(n));
    }

    pid_t pid_ = -1;
    int out_ = -1;
    bool exited_ = false;
    int code_ = -1;
    std::string output_;
};

int RunGame(const std::vector<std::string>& args, std::string& output, const std::vector<std::string>& env = {}) {
    Child game(TIANDAO_BINARY, args, env);
    if (!game.Started()) return -1;
    const int code = game.Wait(60s);
    output = game.Output();
    return code;
}

// The screenshot is a whole picture of the view (the layout, or taller for a narrower window) with something drawn on
// it.
void ExpectDrawnPicture(const std::string& path, int height = 1280) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << path << ": " << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 720);
    EXPECT_EQ(rgba->h, height);
    const auto* pixels = static_cast<const Uint32*>(rgba->pixels);
    const Uint32 corner = pixels[0];
    long differing = 0;
    for (int y = 0; y < rgba->h; ++y)
        for (int x = 0; x < rgba->w; ++x) differing += pixels[y * (rgba->pitch / 4) + x] != corner;
    SDL_FreeSurface(rgba);
    EXPECT_GT(differing, 1000) << "the picture is (nearly) all one colour";
}

void ExpectSaveFiles(const test::TempDir& dir) {
    for (const char* name : kSaveFiles) EXPECT_TRUE(dir.Exists(std::string("data/") + name)) << name;
}

// Waits until the game has made its data folder: it is running, with its signal handlers in place.
bool WaitForDataFolder(Child& game, const test::TempDir& dir) {
    return game.ReadUntil([&] { return std::filesystem::exists(dir.File("data")); }, 20s);
}

TEST(BinaryTest, CommandLine) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {{"--help"}, 0, {"--headless", "--frames", "--dt", "--screenshot", "--data-dir", "--font"}},
        {{"--no-such-option"}, 2, {"unknown option '--no-such-option'", "--help"}},
        {{"--frames", "x"}, 2, {"--frames", "'x'", "--help"}},
        {{"--frames"}, 2, {"--frames needs a value"}},
        {{"--dt", "-1"}, 2, {"--dt", "'-1'", "--help"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : ""));
        std::string output;
        EXPECT_EQ(RunGame(c.args, output), c.exitCode) << output;
        for (const std::string& text : c.said) EXPECT_NE(output.find(text), std::string::npos) << output;
    }
}

TEST(BinaryTest, HeadlessRunDrawsItsLastFrameAndSaves) {
    test::TempDir dir;
    std::string output;
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--screenshot", dir.File("shot.png"), "--data-dir",
                       dir.File("data"), "--seed", "7"},
                      output),
              0)
        << output;
    ExpectDrawnPicture(dir.File("shot.png"));
    ExpectSaveFiles(dir);
}

TEST(BinaryTest, HeadlessRunSavesOnSigterm) {
    test::TempDir dir;
    Child game(TIANDAO_BINARY, {"--headless", "--data-dir", dir.File("data")});
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitForDataFolder(game, dir)) << game.Output();
    std::this_thread::sleep_for(300ms);
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(30s), 0) << game.Output();
    ExpectSaveFiles(dir);
}

// Every way of being stopped that can be caught saves and exits cleanly: a closed terminal (SIGHUP) and SIGQUIT
// as much as SIGTERM and Ctrl-C, and every other signal whose default is to end the process.
TEST(BinaryTest, HeadlessRunSavesOnEveryStopSignal) {
    const std::pair<int, const char*> signals[] = {
        {SIGHUP, "SIGHUP"},   {SIGQUIT, "SIGQUIT"}, {SIGINT, "SIGINT"},   {SIGUSR1, "SIGUSR1"},
        {SIGUSR2, "SIGUSR2"}, {SIGALRM, "SIGALRM"}, {SIGXCPU, "SIGXCPU"}, {SIGPWR, "SIGPWR"},
        {SIGVTALRM, "SIGVTALRM"}, {SIGRTMIN + 3, "SIGRTMIN+3"}};
    for (const auto& [number, name] : signals) {
        SCOPED_TRACE(name);
        test::TempDir dir;
        Child game(TIANDAO_BINARY, {"--headless", "--data-dir", dir.File("data")});
        ASSERT_TRUE(game.Started());
        ASSERT_TRUE(WaitForDataFolder(game, dir)) << game.Output();
        std::this_thread::sleep_for(300ms);
        game.Signal(number);
        EXPECT_EQ(game.Wait(30s), 0) << game.Output();
        // The save-all runs after the signal arrived, not only at some autosave before it.
        const std::string said = "signal " + std::to_string(number) + ": saving, then closing";
        const std::size_t at = game.Output().find(said);
        ASSERT_NE(at, std::string::npos) << game.Output();
        EXPECT_NE(game.Output().find("数据保存写入", at), std::string::npos) << game.Output();
        ExpectSaveFiles(dir);
    }
}

// Everything in a folder: names and contents, backups included.
std::map<std::string, std::string> FolderContents(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : std::filesystem::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        files[std::filesystem::relative(e.path(), root).string()] = text.str();
    }
    return files;
}

TEST(BinaryTest, ExportAndImportMoveASaveBetweenFolders) {
    test::TempDir dir;
    std::string output;
    ASSERT_EQ(RunGame({"--headless", "--frames", "300", "--data-dir", dir.File("a"), "--seed", "3"}, output), 0)
        << output;
    ASSERT_EQ(RunGame({"--export-save", dir.File("save.json"), "--data-dir", dir.File("a")}, output), 0) << output;
    ASSERT_EQ(RunGame({"--headless", "--frames", "10", "--data-dir", dir.File("b"), "--seed", "4"}, output), 0)
        << output;
    ASSERT_EQ(RunGame({"--import-save", dir.File("save.json"), "--data-dir", dir.File("b")}, output), 0) << output;
    for (const char* name : kSaveFiles)
        EXPECT_EQ(dir.Read(std::string("b/") + name), dir.Read(std::string("a/") + name)) << name;
    EXPECT_TRUE(dir.Exists("b/backup-import/AllDate.json"));

    // A bad file: exit status 2, a clear message, and not one byte of the folder changed.
    const auto before = FolderContents(dir.File("b"));
    dir.Write("bad.json", dir.Read("save.json").substr(0, 200));
    const struct {
        std::string file;
        const char* said;
    } bad[] = {{dir.File("bad.json"), "refused"}, {dir.File("no-such-file.json"), "cannot read"}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.file);
        EXPECT_EQ(RunGame({"--import-save", b.file, "--data-dir", dir.File("b")}, output), 2) << output;
        EXPECT_NE(output.find(b.said), std::string::npos) << output;
        EXPECT_EQ(FolderContents(dir.File("b")), before);
    }
    EXPECT_EQ(RunGame({"--export-save", dir.File("x.json"), "--import-save", dir.File("save.json")}, output), 2);
}

// A game holds its folder: a second one refuses at once, an import refuses, an export reads the last save.
TEST(BinaryTest, ASecondGameOnAFolderInUseIsRefused) {
    test::TempDir dir;
    std::string output;
    ASSERT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", dir.File("data"), "--seed", "5"}, output), 0)
        << output;
    ASSERT_EQ(RunGame({"--export-save", dir.File("save.json"), "--data-dir", dir.File("data")}, output), 0) << output;
    Child first(TIANDAO_BINARY, {"--headless", "--data-dir", dir.File("data")});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(first.ReadUntil([&] { return first.Output().find("数据保存写入") != std::string::npos ||
                                             first.Output().find("数据存在") != std::string::npos; },
                                20s))
        << first.Output();
    std::this_thread::sleep_for(300ms);
    const auto before = Clock::now();
    EXPECT_NE(RunGame({"--headless", "--frames", "30", "--data-dir", dir.File("data")}, output), 0) << output;
    EXPECT_LT(Clock::now() - before, 10s) << "refused at once";
    EXPECT_NE(output.find("another game is already running"), std::string::npos) << output;
    EXPECT_EQ(RunGame({"--import-save", dir.File("save.json"), "--data-dir", dir.File("data")}, output), 1) << output;
    EXPECT_NE(output.find("another game is already running"), std::string::npos) << output;
    EXPECT_FALSE(dir.Exists("data/backup-import")) << "nothing changed";
    EXPECT_EQ(RunGame({"--export-save", dir.File("again.json"), "--data-dir", dir.File("data")}, output), 0) << output;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait(30s), 0) << first.Output();
    // Once the first game is gone the folder is free again.
    EXPECT_EQ(RunGame({"--import-save", dir.File("save.json"), "--data-dir", dir.File("data")}, output), 0) << output;
}

TEST(BinaryTest, BrokenTablesStopTheGameWithAClearMessage) {
    test::TempDir dir;
    std::filesystem::copy(TIANDAO_STATIC_DIR, dir.File("tables"), std::filesystem::copy_options::recursive);
    dir.Write("tables/KaiPi.csv", dir.Read("tables/KaiPi.csv") + "坏洞天,灵气加成,lots\n");
    std::string output;
    EXPECT_EQ(RunGame({"--headless", "--frames", "30", "--data-dir", dir.File("data"), "--static-dir",
                       dir.File("tables")},
                      output),
              2)
        << output;
    EXPECT_NE(output.find("KaiPi.csv is damaged at line"), std::string::npos) << output;
    EXPECT_FALSE(dir.Exists("data/AllDate.json")) << "no game ran on them";
}

// One X server for the windowed runs.
class WindowedTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::string xvfb = FindOnPath("Xvfb");
        if (xvfb.empty()) return;
        // -displayfd picks a free display and tells us its number, on a line of its own. The screen's pixels are
        // kept in a file (-fbdir), on a black root, so a test can see the window as the server shows it.
        char folder[] = "/tmp/tiandao-xvfb-XXXXXX";
        if (::mkdtemp(folder)) fbDir_ = folder;
        server_ = new Child(xvfb, {"-displayfd", "1", "-screen", "0", "1024x1024x24", "-nolisten", "tcp", "-br", "-fbdir", fbDir_});
        server_->ReadUntil([] { return !(display_ = DisplayNumber(server_->Output())).empty(); }, 20s);
    }
    static std::string DisplayNumber(const std::string& output) {
        std::size_t start = 0;
        for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1) {
            const std::string line = output.substr(start, end - start);
            if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos) return ":" + line;
        }
        return {};
    }
    static void TearDownTestSuite() {
        if (server_) {
            server_->Signal(SIGTERM);
            server_->Wait(10s);
        }
        delete server_;
        server_ = nullptr;
        if (!fbDir_.empty()) std::filesystem::remove_all(fbDir_);
    }
    void SetUp() override {
        if (!server_) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start: " << server_->Output();
    }
    std::vector<std::string> Env() const { return {"DISPLAY=" + display_, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy"}; }
    // How wide what is shown across the middle row of the screen is, from its first pixel that is not the black root
    // to its last (0: nothing, -1: the screen's file cannot be read). The file is an X window dump of 32-bit pixels.
    static int ShownWidthAcrossTheMiddle() {
        std::ifstream in(fbDir_ + "/Xvfb_screen0", std::ios::binary);
        std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto word = [&d](std::size_t i) {
            return static_cast<std::uint32_t>(d[4 * i]) << 24 | static_cast<std::uint32_t>(d[4 * i + 1]) << 16 |
                   static_cast<std::uint32_t>(d[4 * i + 2]) << 8 | d[4 * i + 3];
        };
        if (d.size() < 100) return -1;
        const std::uint32_t headerSize = word(0), width = word(4), height = word(5), bitsPerPixel = word(11);
        const std::uint32_t bytesPerLine = word(12), colours = word(19);
        const std::size_t row = headerSize + colours * 12 + static_cast<std::size_t>(height / 2) * bytesPerLine;
        if (bitsPerPixel != 32 || d.size() < row + 4 * width) return -1;
        int first = -1, last = -1;
        for (std::uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &d[row + 4 * x];
            if ((p[0] | p[1] | p[2]) == 0) continue;  // the colour bytes, whichever their order
            if (first < 0) first = static_cast<int>(x);
            last = static_cast<int>(x);
        }
        return first < 0 ? 0 : last - first + 1;
    }

    static Child* server_;
    static std::string display_;
    static std::string fbDir_;
};
Child* WindowedTest::server_ = nullptr;
std::string WindowedTest::display_;
std::string WindowedTest::fbDir_;

TEST_F(WindowedTest, RunsForItsFramesThenSavesAndWritesTheScreenshot) {
    test::TempDir dir;
    std::string output;
    ASSERT_EQ(RunGame({"--frames", "120", "--screenshot", dir.File("shot.png"), "--data-dir", dir.File("data")}, output,
                      Env()),
              0)
        << output;
    ExpectDrawnPicture(dir.File("shot.png"));
    ExpectSaveFiles(dir);
}

TEST_F(WindowedTest, AWindowResizedInTheMiddleOfADragShowsTheGameAtItsNewSize) {
    // The software window is drawn into directly; a resize lets that picture go and makes the drawing again on the
    // new one, here while the skies move.
    test::TempDir dir;
    std::ofstream(dir.File("resize.play")) << "5 drag 560 760 260 520 3\n"
                                               "5.5 resize 600 900\n"
                                               "6.5 resize 380 760\n";
    ASSERT_GT(ShownWidthAcrossTheMiddle(), -1) << "no screen file in " << fbDir_;
    Child game(TIANDAO_BINARY, {"--play", dir.File("resize.play"), "--screenshot", dir.File("shot.png"), "--data-dir", dir.File("data")},
               Env());
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(game.ReadUntil([] { return ShownWidthAcrossTheMiddle() == 380; }, 90s))
        << "shown " << ShownWidthAcrossTheMiddle() << " pixels wide\n" << game.Output();
    std::this_thread::sleep_for(500ms);  // the drag goes on at the new size
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(30s), 0) << game.Output();
    EXPECT_EQ(game.Output().find("no window to resize"), std::string::npos) << game.Output();
    ExpectDrawnPicture(dir.File("shot.png"), 1440);  // a window of 1 : 2 shows more of the map
    ExpectSaveFiles(dir);
}

TEST_F(WindowedTest, ClosesCleanlyOnSigterm) {
    test::TempDir dir;
    Child game(TIANDAO_BINARY, {"--screenshot", dir.File("shot.png"), "--data-dir", dir.File("data")}, Env());
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(WaitForDataFolder(game, dir)) << game.Output();
    std::this_thread::sleep_for(1s);  // a few dozen frames
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(30s), 0) << game.Output();
    ExpectDrawnPicture(dir.File("shot.png"));
    ExpectSaveFiles(dir);
}

}  // namespace
}  // namespace td
#endif
