#pragma once
#include <vector>

#include "state/Manager.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;

// The first-run guide's button locks and its first highlight.
class RedImgManager : public Manager, public SingleMono<RedImgManager> {
public:
    // The guide's opening step: show the first highlight and lock every main button, unless the guide is done.
    void ShowSS();
    // Only the button at `index` of mainBtns stays interactive; an index that matches none locks them all.
    void ShowSSBtn(int index);
    void ShowAllBtn();

    std::vector<Button*> mainBtns;
    Node* ssfx1 = nullptr;
};

}  // namespace td
