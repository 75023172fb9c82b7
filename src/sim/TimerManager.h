#pragma once
#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;
class Text;

// Counts down the timed features' cooldowns, pays cave-heaven income and watches the calamity gauge.
class TimerManager : public Manager, public SingleMono<TimerManager> {
public:
    explicit TimerManager(GameContext& ctx) : ctx_(ctx) {}
    // Takes the main screen's widgets it drives: the tournament button, the refresh and ring-puzzle countdowns.
    void Start() override;
    void Update(float dt) override;

    void TianCaiTimeManager(float dt);
    void KaiTianTimeLimit(float dt);
    void CiYuanTimeLimit(float dt);
    void DongTianTimeManager(float dt);
    void TianJieManager();
    void WuLingTimer(float dt);

    float jinghuaTime = 180, lingzhiTime = 180, yihuoTime = 180;
    bool isJinghuaLimit = true, istlingzhiLimit = true, isyihuoLimit = true;
    float timer = 0;
    float timerInterval = 1;
    float timer1 = 0;
    float kaipiTime = 60;

    // Widgets handed over by the screens that own them (null until built).
    Button* kaiTianBtn = nullptr;   // main screen
    Text* timeoverTxt = nullptr;
    Text* ciyuanTimeTxt = nullptr;
    Button* wulingBtn = nullptr;
    Text* wulingTimeTxt = nullptr;
    Node* tianjiePanel = nullptr;   // the tribulation panel and its rows
    Node* TxtPos = nullptr;

private:
    // The one-second tick of the clock the world-opening and world-refresh countdowns share: the accumulator
    // advances once a frame, whichever of them run, and every running one of them counts that tick.
    bool SharedSecond(float dt);
    // Adds one tribulation row under TxtPos and returns its text.
    Text* AddTianJieRow();

    GameContext& ctx_;
    bool sharedAdvanced_ = false;  // the shared accumulator has taken this frame's time
    bool sharedTicked_ = false;    // ... and reached a second with it
};

}  // namespace td
