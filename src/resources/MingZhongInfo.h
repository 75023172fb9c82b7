#pragma once
#include <string>

#include "engine/Picture.h"
#include "shell/Panel.h"
#include "state/SingleMono.h"

namespace td {

class Image;
class Text;

// The information pop-up of a seed, a material or an ore: its picture, name and what it is for. The first press
// anywhere closes it.
class MingZhongInfo : public Panel, public SingleMono<MingZhongInfo> {
public:
    MingZhongInfo(GameContext& ctx, Node& parent);
    // Fills the pop-up for an item of grade `lvType` (0 to 5) and shows it.
    void ShowInfo(int lvType, const Picture& sp, const std::string& nameTxt, const std::string& whatThing,
                  const std::string& described);
    // The description line of an item: its level, where it is found and what it does.
    static std::string Describe(int lvType, const std::string& whatThing, const std::string& described);

    Image* roleImg = nullptr;
    Text* roleNameTxt = nullptr;
    Text* roleInfoTxt = nullptr;
    Text* tiandaoTipTxt = nullptr;
    std::string shijie;
};

}  // namespace td
