#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace td {

class Image;
class Node;
class Text;
struct ShengLing;

// One entry of the ranking: place, name, combat power, head-count, champions and wondrous objects of a race,
// filled when the entry is given its race (an entry of the scrolled list is used again for another place).
class RingkingPre : public Component {
public:
    static RingkingPre& Build(Node& list, const std::string& name);
    // Shows the race at this place (from 1; the first three are framed in gold).
    void Show(int place, std::shared_ptr<ShengLing> race);
    void ShowInfo();

    std::shared_ptr<ShengLing> shengling;
    Text* rankTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* zhanliTxt = nullptr;
    Text* numTxt = nullptr;
    Text* qiangzheTxt = nullptr;
    Text* qiwuTxt = nullptr;

private:
    Image* bg_ = nullptr;
};

}  // namespace td
