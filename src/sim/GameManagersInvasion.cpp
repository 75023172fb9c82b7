#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "sim/GameManagers.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

constexpr int kTaskSeconds = 180;
constexpr float kSlideDelay = 0.7f;
constexpr float kSlideTime = 1;

}  // namespace

void GameManagers::TianMoTimer() {
    if (!isOpenRw) return;
    if (titleTipTxt) titleTipTxt->SetText("大量天魔即将入侵");
    ShowEvent();

    LoginData& login = LoginGGData::instance->logindata;
    // Once the task button sits in its slot: its red dot, and a new player is pointed at it.
    auto arrived = [this, &login] {
        if (renWuRedImg) renWuRedImg->SetActive(true);
        if (login.tianmoFrist == 0 && RedImgManager::instance) RedImgManager::instance->Point(ssfx6, 4);
    };
    if (renwuBtn && renwuPos) {
        Node& btn = *renwuBtn;
        Node& slot = *renwuPos;
        btn.SetActive(true);
        // The scale tween is made first so that it has finished when the move's completion sets the final scale.
        ctx_.tweens.Scale(btn, {1.1f, 1.1f, 1.1f}, kSlideTime).SetDelay(kSlideDelay);
        ctx_.tweens.Move(btn, slot.WorldCenter(), kSlideTime).SetDelay(kSlideDelay).OnComplete([&btn, &slot, arrived] {
            btn.SetParent(slot);
            btn.position = {0, 0, 0};
            btn.scale = {1.2f, 1.2f, 1.2f};
            arrived();
        });
    } else {
        if (renwuBtn) renwuBtn->SetActive(true);
        arrived();
    }
    login.isOpenRw = true;
    isOpenRw = false;
}

void GameManagers::ShowRenWu() {
    LoginData& login = LoginGGData::instance->logindata;
    if (!login.isOpenRw) return;
    timer1 += dt_;
    if (timer1 >= timerInterval) {
        timer1 = 0;
        --login.renwuTimer;
        if (rwTimerShowTxt) rwTimerShowTxt->SetText(UIManagers::UpdateTime(login.renwuTimer));
    }
    if (login.renwuTimer > 0) return;
    // Time is up: the task closes and the demons arrive.
    if (renwuBtn) renwuBtn->SetActive(false);
    if (renwuPanel) renwuPanel->SetActive(false);
    // A guide step pointing at the task button ends with it, or a new player would be left with every button
    // locked; it comes back with the next invasion.
    if (login.tianmoFrist == 0 && RedImgManager::instance) RedImgManager::instance->Done(ssfx6);
    login.isOpenRw = false;
    login.renwuTimer = kTaskSeconds;
    if (tianmoJoinPanel) tianmoJoinPanel->SetActive(true);
}

}  // namespace td
