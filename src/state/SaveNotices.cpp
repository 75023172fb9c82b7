/*
 * Holds tips in a queue and shows them one at a time, filtering repeats on entry and marking a
 * text as told once it is shown.
 */
#include "state/SaveNotices.h"

#include <algorithm>


namespace td {

void SaveNotices::Tell(const std::string& text) {
    if (instance) instance->Queue(text, true);
}

void SaveNotices::TellAgain(const std::string& text) {
    if (instance) instance->Queue(text, false);
}

void SaveNotices::Queue(const std::string& text, bool onceOnly) {
    if (std::find(waiting_.begin(), waiting_.end(), text) != waiting_.end()) return;
    if (onceOnly && std::find(told_.begin(), told_.end(), text) != told_.end()) return;
    waiting_.push_back(text);
}

void SaveNotices::Update(float dt) {
    // Time also adds up while nothing waits, so a tip after a quiet spell appears on the next
    // update.
    shownFor_ += dt;
    if (waiting_.empty() || shownFor_ < kTipSeconds || !show) return;
    show(waiting_.front());
    told_.push_back(std::move(waiting_.front()));
    waiting_.pop_front();
    shownFor_ = 0;
}

}  // namespace td
