/*
 * Builds a complete game for a test and drives it from outside. `Start` assembles the services and
 * hands them to the game, `Frame` moves it on, and the tapping helpers look up nodes by path and
 * queue pointer events that the next frame handles. Helpers that touch the scene reach through
 * `game_`, so they need a `Start` before them and cannot be used after `Close`. The data folder
 * belongs to the fixture and not to the game, which is how one run's saves reach the next.
 */
#include "support/GameFixture.h"

#include <filesystem>

#include "app/GameWorld.h"

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "state/LoginGGData.h"

namespace td::test {

Game& GameFixture::Start(std::uint64_t seed, ReadOrder order) {
    // The earlier run must have written its saves before the new file store opens the same folder.
    Close();
    Log::SetQuiet(true);
    GameServices services;
    services.files = std::make_unique<FileStore>(dir.Path(), staticDir);
    services.files->SetReadOrder(order);
    auto clock = std::make_unique<SetClock>(startTime);
    // Ownership moves into the game below, so a plain pointer is kept for the test to set the
    // clock; `audio_` is kept the same way. Both are valid until `Close`.
    clock_ = clock.get();
    services.clock = std::move(clock);
    auto audio = std::make_unique<SilentAudio>();
    audio_ = audio.get();
    services.audio = std::move(audio);
    services.seed = seed;
    game_ = std::make_unique<Game>(std::move(services));
    return *game_;
}

Screen& GameFixture::OpenPanel(PanelId id) {
    Screen* screen = game_->World().Panel(id);
    EXPECT_NE(screen, nullptr) << Info(id).className;
    screen->Show();
    return *screen;
}

void GameFixture::Close() {
    // With no game running this does nothing, so `TearDown`, `Start` and `EmptyFolder` can all
    // call it freely.
    if (!game_) return;
    game_->Shutdown();
    game_.reset();
    // The clock and the audio were owned by the game that has just been destroyed.
    clock_ = nullptr;
    audio_ = nullptr;
}

void GameFixture::Frame(float dt, int count) {
    for (int i = 0; i < count; ++i) game_->Frame(dt);
}

void GameFixture::PassLoading() {
    // Gives up after 600 frames, which is ten seconds of game time.
    for (int i = 0; i < 600 && !Shown("MainPanel"); ++i) game_->Frame(1.0f / 60);
    ASSERT_TRUE(Shown("MainPanel")) << "the loading bar never handed over";
}

void GameFixture::Click(const std::string& path) {
    Scene& scene = game_->GetScene();
    Node* node = scene.Find(path);
    ASSERT_NE(node, nullptr) << path << " does not exist";
    ASSERT_TRUE(node->ActiveInHierarchy()) << path << " is hidden";
    // A test may build widgets and tap them before a frame has laid them out; a player only ever taps a laid-out
    // frame, so lay it out as the frame that shows it would.
    scene.ApplyLayouts();
    Vec2 at = node->WorldRect().Center();
    Node* hit = scene.HitTest(at);
    bool reaches = false;
    // The topmost node under the point may be a child of the wanted one, such as a label on a
    // button, so the walk goes up the parents and accepts the hit when it meets `node` on the way.
    for (Node* n = hit; n; n = n->Parent())
        if (n == node) reaches = true;
    ASSERT_TRUE(reaches) << path << " is covered by " << (hit ? hit->Path() : std::string("nothing"));
    // Press and release are queued together and handled by the single frame below, so each click
    // also moves the game on by 1/60 second.
    scene.Queue({InputKind::PointerDown, at, 0});
    scene.Queue({InputKind::PointerUp, at, 0});
    game_->Frame(1.0f / 60);
}

// Order matters when several are shown: only the earliest in the list is tapped. The list must not
// be empty, as the failure message names its first entry.
void GameFixture::ClickFirstShown(const std::vector<std::string>& paths) {
    for (const std::string& path : paths) {
        if (!Shown(path)) continue;
        Click(path);
        return;
    }
    ADD_FAILURE() << "none of the " << paths.size() << " widgets is shown, the first being " << paths.front();
}

void GameFixture::PickCardAndClose(int card) {
    // Twenty frames of 0.1 make two seconds.
    Frame(0.1f, 20);  // the three cards slide in one after the other
    Click("YunYuPanel/btn_" + std::to_string(card));
    ClickFirstShown(kBreedingCloseButtons);
}

std::string GameFixture::Text(const std::string& path) {
    // A missing node or text gives a marker string instead of a failure, so a comparison in the
    // test prints what was wrong.
    Node* node = game_->GetScene().Find(path);
    if (!node) return "<missing " + path + ">";
    auto* text = node->Get<td::Text>();
    return text ? text->GetText() : "<no text at " + path + ">";
}

bool GameFixture::Shown(const std::string& path) {
    Node* node = game_->GetScene().Find(path);
    return node && node->ActiveInHierarchy();
}

bool GameFixture::TipShows(const std::string& text) {
    for (int i = 0; i < 400; ++i) {
        if (Shown("TextTip") && Text("TextTip/Text") == text) return true;
        Frame(1.0f / 60);
    }
    return false;
}

// The first run exists only to get a live `LoginGGData` to change. Closing saves the changed
// flags, and the second run loads them as a returning player's.
void GameFixture::StartReturningPlayer(bool kaiTian, bool renwu) {
    Start();
    Frame(1.0f / 60, 3);
    LoginData& d = LoginGGData::instance->logindata;
    d.frist = d.eventFrist = d.tianmoFrist = 1;
    d.isOpenKaiTian = kaiTian;
    d.isOpenRw = renwu;
    Close();
    Start();
    PassLoading();
    if (Shown("OutOnlinePanel")) Click("OutOnlinePanel/quitBtn");
}

std::vector<std::string> GameFixture::CorruptCopies(const std::string& name) {
    std::vector<std::string> found;
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) {
        std::string f = e.path().filename().string();
        // `rfind` from position 0 can match only at the start, so this is a prefix test. The order
        // of the results is whatever the directory gives.
        if (f.rfind(name + ".corrupt-", 0) == 0) found.push_back(f);
    }
    return found;
}

void GameFixture::EmptyFolder() {
    // Closing saves, so it has to come first or the files would reappear in the emptied folder.
    Close();
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove_all(e.path());
}

}  // namespace td::test
