#include "sim/TimerManager.h"

#include <cstdint>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "sim/TianJiePanel.h"
#include "state/CSVTest.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

constexpr int kCiYuanRecharge = 180;  // seconds per world-refresh charge
constexpr int kCiYuanMax = 3;         // charges the countdown fills up to
constexpr float kKaiPiPeriod = 60;    // cave-heaven income period
constexpr float kLiangJieFull = 100;  // the calamity gauge is full

void Show(Text* text, bool shown) {
    if (text) text->GetNode().SetActive(shown);
}

void SetTime(Text* text, int seconds) {
    if (text) text->SetText(UIManagers::UpdateTime(seconds));
}

}  // namespace

void TimerManager::Start() {
    const MainPanel* main = MainPanel::instance;
    if (!main) return;
    kaiTianBtn = main->kaiTianBtn;
    timeoverTxt = main->timeoverTxt;
    ciyuanTimeTxt = main->ciyuanTimeTxt;
    wulingBtn = main->game2Btn;
    wulingTimeTxt = main->wulingTimeTxt;
}

void TimerManager::Update(float dt) {
    sharedAdvanced_ = false;
    TianCaiTimeManager(dt);
    KaiTianTimeLimit(dt);
    CiYuanTimeLimit(dt);
    DongTianTimeManager(dt);
    TianJieManager();
    WuLingTimer(dt);
}

void TimerManager::TianCaiTimeManager(float dt) {
    // The material screens read these times, unlock their refresh at 0 and restart them.
    if (isJinghuaLimit) jinghuaTime -= dt;
    if (istlingzhiLimit) lingzhiTime -= dt;
    if (isyihuoLimit) yihuoTime -= dt;
}

bool TimerManager::SharedSecond(float dt) {
    if (!sharedAdvanced_) {
        sharedAdvanced_ = true;
        timer += dt;
        sharedTicked_ = timer >= timerInterval;
        if (sharedTicked_) timer = 0;  // a long frame still counts one second
    }
    return sharedTicked_;
}

namespace {

// A button its cooldown locks: a refused tap says how long is left; when the cooldown ends it opens again.
void LockForCooldown(Button* button, const int& secondsLeft) {
    if (!button) return;
    button->interactable = false;
    button->refusal = [&secondsLeft] { return UIManagers::UpdateTime(secondsLeft) + "后可再次开启"; };
}

void UnlockAfterCooldown(Button* button) {
    if (!button) return;
    button->interactable = true;
    button->refusal = nullptr;
}

}  // namespace

void TimerManager::KaiTianTimeLimit(float dt) {
    if (!LoginGGData::instance) return;
    int& counter = LoginGGData::instance->logindata.kaitianTimer;
    if (counter <= 0) return;
    Show(timeoverTxt, true);
    LockForCooldown(kaiTianBtn, counter);
    if (!SharedSecond(dt)) return;
    counter -= 1;
    SetTime(timeoverTxt, counter);
    if (counter > 0) return;
    Show(timeoverTxt, false);
    counter = 0;
    UnlockAfterCooldown(kaiTianBtn);
}

void TimerManager::CiYuanTimeLimit(float dt) {
    if (!LoginGGData::instance) return;
    LoginData& login = LoginGGData::instance->logindata;
    if (login.ciyuanTimer <= 0) return;
    Show(ciyuanTimeTxt, true);
    if (!SharedSecond(dt)) return;
    login.ciyuanTimer -= 1;
    SetTime(ciyuanTimeTxt, login.ciyuanTimer);
    if (login.ciyuanTimer > 0) return;
    // A charge is earned; the countdown goes on until three are held. A record that already holds three
    // (or more) keeps its count.
    if (login.ciyuanNum < kCiYuanMax) login.ciyuanNum += 1;
    if (login.ciyuanNum < kCiYuanMax) {
        login.ciyuanTimer = kCiYuanRecharge;
    } else {
        Show(ciyuanTimeTxt, false);
        login.ciyuanTimer = 0;
    }
}

void TimerManager::DongTianTimeManager(float dt) {
    kaipiTime -= dt;
    if (kaipiTime > 0) return;
    if (CSVTest::instance && UIManagers::instance) {
        Purse& purse = UIManagers::instance->purse;
        for (const DongTian& cave : CSVTest::instance->dongtianAllList.dongTianOwnList)
            if (cave.type == "灵气加成")
                purse.Earn(Currency::LingQi, std::int64_t{cave.effect} + 2000 * (std::int64_t{cave.lv} - 1));
    }
    kaipiTime = kKaiPiPeriod;
}

void TimerManager::TianJieManager() {
    if (!UIManagers::instance || !LoginGGData::instance || !GameManagers::instance) return;
    float& gauge = UIManagers::instance->liangJie;
    if (gauge < kLiangJieFull) return;
    int& tianmoNum = LoginGGData::instance->logindata.tianmoNum;
    GameManagers& world = *GameManagers::instance;
    if (tianmoNum >= 2) {
        // The third filling brings the demons: the next frame announces them.
        world.isOpenRw = true;
        tianmoNum = 0;
    } else {
        // A heavenly tribulation strikes one race; with no race yet it strikes nobody but still counts.
        if (std::shared_ptr<ShengLing> sl = world.RandomRace()) {
            Text* row = AddTianJieRow();
            std::string report = world.BreakthroughReport(*sl, 1, 5);
            if (row) row->SetText(std::move(report));
            if (TianJiePanel::instance) {
                TianJiePanel::instance->Show();
            } else if (tianjiePanel) {
                tianjiePanel->SetActive(true);
            }
        }
        tianmoNum += 1;
    }
    gauge = 0;
}

Text* TimerManager::AddTianJieRow() {
    if (!TxtPos) return nullptr;
    Node& row = ui::Box(*TxtPos, "tianjieTxtPre", {0, 0}, {TxtPos->size.x - 20, 96});
    row.scale = {1, 1, 1};
    row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 210), Color::Rgb(0x6d5a2a), ""});
    Text& text = ui::Label(row, "resultTxt", {0, 0}, {row.size.x - 28, 88}, "", 24, palette::kText);
    text.SetAlign(TextAlign::Left);
    return &text;
}

void TimerManager::WuLingTimer(float dt) {
    if (!LoginGGData::instance) return;
    int& counter = LoginGGData::instance->logindata.wulingTimer;
    if (counter <= 0) return;
    Show(wulingTimeTxt, true);
    LockForCooldown(wulingBtn, counter);
    timer1 += dt;
    if (timer1 < timerInterval) return;
    timer1 = 0;
    counter -= 1;
    SetTime(wulingTimeTxt, counter);
    if (counter > 0) return;
    Show(wulingTimeTxt, false);
    counter = 0;
    UnlockAfterCooldown(wulingBtn);
}

}  // namespace td
