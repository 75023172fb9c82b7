/*
 * Queues guide steps and shows them oldest first, with lit_ holding the current one and waiting_
 * the rest. Point adds a step, Done removes it and moves on, and Update picks up what could not
 * light earlier. A nonzero frist marks the first run as over, and no queued step lights before
 * that.
 */
#include "shell/RedImgManager.h"

#include <algorithm>
#include <string>

#include "engine/Button.h"
#include "engine/Node.h"
#include "state/LoginGGData.h"

namespace td {

void RedImgManager::Update(float) {
    // Steps queued during the first run get their chance here, since Point tries only once, at its
    // own call.
    if (!lit_ && !waiting_.empty() && FirstRunOver()) LightNext();
}

void RedImgManager::ShowSS() {
    if (LoginGGData::instance->logindata.frist != 0) {
        if (ssfx1) ssfx1->SetActive(false);
        return;
    }
    if (ssfx1) ssfx1->SetActive(true);
    // No position equals -1, so this locks the whole row.
    ShowSSBtn(-1);
}

void RedImgManager::ShowSSBtn(int index) {
    for (std::size_t i = 0; i < mainBtns.size(); ++i) {
        Button* b = mainBtns[i];
        // An empty slot is skipped but still counts, so the later indices keep their meaning.
        if (!b) continue;
        b->interactable = static_cast<int>(i) == index;
        if (b->interactable) {
            b->refusal = nullptr;
        } else {
            b->refusal = [] { return std::string(kLockedTip); };
        }
    }
}

void RedImgManager::ShowAllBtn() {
    for (Button* b : mainBtns) {
        if (!b) continue;
        b->interactable = true;
        b->refusal = nullptr;
    }
}

bool RedImgManager::FirstRunOver() {
    return LoginGGData::instance && LoginGGData::instance->logindata.frist != 0;
}

void RedImgManager::Point(Node* marker, int index) {
    if (!marker) return;
    if (lit_ && lit_->marker == marker) return;
    const bool queued =
        std::any_of(waiting_.begin(), waiting_.end(), [marker](const Step& s) { return s.marker == marker; });
    // A repeated marker is dropped along with its new index; the first index stands.
    if (!queued) waiting_.push_back({marker, index});
    if (!lit_ && FirstRunOver()) LightNext();
}

void RedImgManager::Done(Node* marker) {
    if (!marker) return;
    marker->SetActive(false);
    waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(), [marker](const Step& s) { return s.marker == marker; }),
                   waiting_.end());
    const bool wasLit = lit_ && lit_->marker == marker;
    if (wasLit) lit_.reset();
    // Another step still showing keeps its lock, and the first-run guide keeps its own.
    if (lit_ || !FirstRunOver()) return;
    if (waiting_.empty()) {
        ShowAllBtn();
    } else {
        LightNext();
    }
}

// Callers must make sure waiting_ is not empty. The step is copied into lit_ before the erase
// destroys the original.
void RedImgManager::LightNext() {
    lit_ = waiting_.front();
    waiting_.erase(waiting_.begin());
    lit_->marker->SetActive(true);
    ShowSSBtn(lit_->index);
}

}  // namespace td
