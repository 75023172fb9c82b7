#include "shell/RedImgManager.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "state/LoginGGData.h"

namespace td {

void RedImgManager::ShowSS() {
    if (LoginGGData::instance->logindata.frist != 0) {
        if (ssfx1) ssfx1->SetActive(false);
        return;
    }
    if (ssfx1) ssfx1->SetActive(true);
    ShowSSBtn(-1);
}

void RedImgManager::ShowSSBtn(int index) {
    for (std::size_t i = 0; i < mainBtns.size(); ++i)
        if (mainBtns[i]) mainBtns[i]->interactable = static_cast<int>(i) == index;
}

void RedImgManager::ShowAllBtn() {
    for (Button* b : mainBtns)
        if (b) b->interactable = true;
}

}  // namespace td
