#pragma once
#include "shell/Panel.h"

namespace td {

class Image;

// The absorption point on the world map. While its window is open (LoginData.lingqiTime seconds) it pays a
// little spiritual energy every third second; each tap brings the next payout a second closer and shortens
// the window by one second.
class LinqQiAdd : public Panel {
public:
    // Builds the point, its "+N" container `mapPos` and the first guide highlight `ssfx1` into the map.
    LinqQiAdd(GameContext& ctx, Node& map);
    // The point lies on the map from the start: it shows whenever the map does.
    void OnCreated() override { Show(); }

    void Tick(float dt) override { LingQiAbsorb(dt); }
    // The per-frame work: tick the window and pay out every third tick.
    void LingQiAbsorb(float dt);
    // The player presses on the point.
    void OnPointerDown();

    // `base` raised by 10 % per world level and per level of the law 造化法则, in 32-bit integer arithmetic
    // (the offline earnings use the same rule).
    static int WithBonus(int base);

    Node* mapPos = nullptr;
    float timer = 0;
    float timerInterval = 1;
    float speed = 1;
    int timeNum = 0;
    Node* ssfx1 = nullptr;
    // The next guide highlight, on the breed button (taken from the main screen if nobody hands it over).
    Node* ssfx2 = nullptr;

private:
    // Every start of the game opens a fresh window of 120 seconds, once the daily record has been read.
    bool OpenWindow();
    void ShowPayout(int amount);
    bool windowOpened_ = false;
};

}  // namespace td
