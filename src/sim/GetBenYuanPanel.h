#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/Picture.h"
#include "shell/Panel.h"

namespace td {

class Button;
class GetTianCaiRole;
class Image;
class Node;
class Text;

// The origin rewards: a daily login gift, a video gift (30 a day), a bonus after three videos and a timed
// gift with a three-minute cooldown (10 a day). The logic runs every frame, also while the screen is closed,
// so the cooldown keeps counting and the red dot on the main screen stays right.
class GetBenYuanPanel : public Panel {
public:
    GetBenYuanPanel(GameContext& ctx, Node& parent);
    // Finds the main screen's rewards button and puts the red dot on it.
    void OnCreated() override;
    // The race card shows the strongest race as the roster stands.
    void OnShown() override;
    void Tick(float dt) override;
    ~GetBenYuanPanel() override;

    // The daily reset, once, when the screen is first shown.
    void Init();
    // Button states, the timed gift's cooldown and its text.
    void JudgeIsThreeGG(float dt);
    void GetGGBenyuanBtn();
    void TimeOverBtn();
    void LoginGetBtn();
    void LookGGNumBtn();
    // Closes the screen and saves everything.
    void OnHide();
    static std::string UpdateTime(int inputTime);

    Button* closeBtn = nullptr;
    Button* getGGBenyuanBtn = nullptr;
    Button* timeGetBtn = nullptr;
    Button* loginGetBtn = nullptr;
    Button* lookGGNumGetBtn = nullptr;
    Image* GGbtnImg = nullptr;
    Image* timebtnImg = nullptr;
    Image* loginbtnImg = nullptr;
    Image* GGNumbtnImg = nullptr;
    // Entry 0: the gift can be taken; entry 1: used up.
    std::array<Picture, 2> btnSp{};
    Text* todoyGGNumTxt = nullptr;
    Text* lookGGNumTxt = nullptr;
    Text* timeoverTxt = nullptr;
    Node* outRedImg = nullptr;
    float timer = 0;
    float timerInterval = 1;

    static constexpr int kVideoGiftsPerDay = 30;
    static constexpr int kTimedGiftsPerDay = 10;
    static constexpr int kTimedCooldown = 180;

private:
    // What each gift button says when tapped while it cannot be taken.
    void GiveRefusalReasons();
    void SetButton(Button& button, Image& image, bool available);
    void RefreshCounters();
    Button& AddRow(float y, const std::string& name, const std::string& title, const std::string& reward,
                   Text*& status, const std::string& statusName, const std::string& statusText);

    std::unique_ptr<GetTianCaiRole> sample_;
    bool inited_ = false;
    int shownVideos_ = -1;
    int shownWatched_ = -1;
};

}  // namespace td
