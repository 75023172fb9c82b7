#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"

namespace td {

class Node;
class Text;
struct ShengLing;

// One entry of the ranking: place, name, combat power, head-count, champions and wondrous objects of a race,
// filled once when the entry is made.
class RingkingPre : public Component {
public:
    static RingkingPre& Build(Node& list, const std::string& name, int place, std::shared_ptr<ShengLing> race);
    void ShowInfo();

    std::shared_ptr<ShengLing> shengling;
    Text* rankTxt = nullptr;
    Text* nameTxt = nullptr;
    Text* zhanliTxt = nullptr;
    Text* numTxt = nullptr;
    Text* qiangzheTxt = nullptr;
    Text* qiwuTxt = nullptr;
};

}  // namespace td
