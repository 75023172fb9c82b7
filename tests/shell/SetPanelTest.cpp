// The settings: the music switch survives a restart, the effects switch silences every effect for the run.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "shell/AudioManager.h"
#include "shell/SetPanel.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class SetPanelTest : public GameFixture {
protected:
    void SetUp() override {
        Start();
        PassLoading();
    }
    SetPanel& Panel() { return *static_cast<SetPanel*>(game().World().FindScreen("SetPanel")); }
    void Open() {
        OpenPanel(PanelId::Set);
        Frame();
    }
    bool ShowsMusicOn() {
        const Picture& shown = game().GetScene().Find<Image>("SetPanel/img")->picture;
        EXPECT_TRUE(shown == Panel().btnSp[0] || shown == Panel().btnSp[1]);
        return shown == Panel().btnSp[0];
    }
    // Plays every effect the device has and returns how many were heard.
    int PlayEveryEffect() {
        const int before = audio().effectsPlayed;
        for (int i = -1; i <= audio().EffectCount(); ++i) AudioManager::instance->PlayAudio(i);
        return audio().effectsPlayed - before;
    }
};

TEST_F(SetPanelTest, TheMusicSwitchIsSavedAndAppliedAfterARestart) {
    EXPECT_TRUE(audio().MusicPlaying());  // a new game plays music
    Open();
    EXPECT_TRUE(ShowsMusicOn());
    Click("SetPanel/imgBtn");
    EXPECT_FALSE(audio().MusicPlaying());
    EXPECT_FALSE(ShowsMusicOn());
    EXPECT_FALSE(LoginGGData::instance->logindata.isOpenBg);
    Click("SetPanel/closeBtn");
    EXPECT_FALSE(Shown("SetPanel"));
    EXPECT_NE(dir.Read("LoginData.json").find("\"isOpenBg\":false"), std::string::npos);

    Close();
    Start();
    PassLoading();
    EXPECT_FALSE(audio().MusicPlaying());
    Open();
    EXPECT_FALSE(ShowsMusicOn());
    Click("SetPanel/imgBtn");
    EXPECT_TRUE(audio().MusicPlaying());
    EXPECT_TRUE(ShowsMusicOn());
    Click("SetPanel/quitBtn");
    EXPECT_FALSE(Shown("SetPanel"));
    EXPECT_NE(dir.Read("LoginData.json").find("\"isOpenBg\":true"), std::string::npos);
}

TEST_F(SetPanelTest, TheEffectsSwitchSilencesEveryEffectUntilSwitchedOnOrTheGameRestarts) {
    const int count = audio().EffectCount();
    EXPECT_EQ(PlayEveryEffect(), count);  // indices outside the device's list play nothing
    Open();
    Click("SetPanel/yinXiaoToggle");
    EXPECT_FALSE(AudioManager::isAudioOn);
    EXPECT_EQ(PlayEveryEffect(), 0);
    const int before = audio().effectsPlayed;
    Click("SetPanel/closeBtn");  // the close button's tap sound stays silent too
    EXPECT_EQ(audio().effectsPlayed, before);
    // Reopened, the switch still reads off, and the music was left alone.
    Open();
    EXPECT_TRUE(audio().MusicPlaying());
    Click("SetPanel/yinXiaoToggle");
    EXPECT_TRUE(AudioManager::isAudioOn);
    EXPECT_EQ(PlayEveryEffect(), count);

    Click("SetPanel/yinXiaoToggle");
    Click("SetPanel/closeBtn");
    ASSERT_FALSE(AudioManager::isAudioOn);
    Close();
    Start();
    PassLoading();
    EXPECT_TRUE(AudioManager::isAudioOn);  // not saved: every start begins with effects on
    EXPECT_EQ(PlayEveryEffect(), count);
}

}  // namespace
}  // namespace td::test
