#pragma once
#include <memory>
#include <string>

#include "engine/Component.h"
#include "races/ShengLingTxtChackPanel.h"

namespace td {

class Button;
class Node;
class Text;
struct CatalogRecord;
struct ShengLing;

// One entry of an inspection list (a champion, object, art or bloodline): its name in its grade colour; a tap
// opens the detail pop-up.
class ShengLingTxtPre : public Component {
public:
    static ShengLingTxtPre& Build(Node& list, const std::string& name, const CatalogRecord& item,
                                  shenglingCheckType kind, std::shared_ptr<ShengLing> race, int index,
                                  ShengLingTxtChackPanel* infoPanel);
    void TxtBtn();

    Button* txtBtn = nullptr;
    Text* nameTxt = nullptr;
    shenglingCheckType checkType = shenglingCheckType::强者;
    std::shared_ptr<ShengLing> shengling;
    int index = 0;
    ShengLingTxtChackPanel* infoPanel = nullptr;
};

}  // namespace td
