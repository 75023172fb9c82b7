#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace td {

class ChaKanPanel;
class Image;
class Node;
class Text;
struct ShengLing;

// One race entry of the roster screen: picture, coloured name, level, combat power and head-count, refreshed
// every frame. Tapping it opens the inspection screen for its race.
class ZhongZuPrefab : public Component {
public:
    // Builds an entry node named `name` under `list` for a race.
    static ZhongZuPrefab& Build(Node& list, const std::string& name, std::shared_ptr<ShengLing> race,
                                ChaKanPanel* inspection);

    // Shows another race (an entry of a scrolled list is used again).
    void Show(std::shared_ptr<ShengLing> race);
    void ReFreshPanel();
    void UpdateChaKan();

    std::shared_ptr<ShengLing> shengling;
    Image* roleImg = nullptr;
    Text* nameTxt = nullptr;
    Text* levelTxt = nullptr;
    Text* sumZhanLiTxt = nullptr;
    Text* roleNumTxt = nullptr;
    ChaKanPanel* chakan = nullptr;

private:
    // What the texts were last written from, so a still entry builds no text.
    int seenLevel_ = -1;
    std::string seenName_, seenGrade_, seenPower_, seenSum_;
};

}  // namespace td
