#pragma once
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

// What the save store had to do with a player's progress (a damaged field reset, a backup used, a save that
// failed), told on screen with the floating tip: each text once a run, one after another so none hides another.
class SaveNotices : public Manager, public SingleMono<SaveNotices> {
public:
    // Queues a tip. Without a live SaveNotices (a loader run outside the game) it only goes to the log.
    static void Tell(const std::string& text);
    // A text already told this run is told again (a save that fails again is news again).
    static void TellAgain(const std::string& text);
    void Update(float dt) override;

    // Puts a text on screen (the game's floating tip); set by the game when it creates its managers.
    std::function<void(const std::string&)> show;

    // How long each tip has the screen before the next one.
    static constexpr float kTipSeconds = 2.2f;

    static constexpr const char* kFieldsReset = "存档有数据损坏，已保留其余进度";
    static constexpr const char* kFileReset = "存档损坏，已另存副本并重置";
    static constexpr const char* kCommitFinished = "上次保存被中断，已补全";
    static constexpr const char* kSaveFailed = "进度保存失败，稍后自动重试";

private:
    void Queue(const std::string& text, bool onceOnly);
    std::deque<std::string> waiting_;
    std::vector<std::string> told_;
    float shownFor_ = kTipSeconds;
};

}  // namespace td
