/*
 * Shows one item's picture, name and description in a pop-up that is reused from item to item.
 * ShowInfo overwrites the picture and texts before it calls Show, and a press on the mask or the
 * frame hides the pop-up again.
 */
#include "resources/MingZhongInfo.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/PointerEvents.h"
#include "engine/Text.h"
#include "resources/ResourceTables.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {

MingZhongInfo::MingZhongInfo(GameContext& ctx, Node& parent) : Panel(ctx, parent, "MingZhongInfo") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, -40}, {640, 460});
    ui::Picture(frame, "RoleBg", {0, -120}, {150, 150}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(frame, "roleImg", {0, -120}, {120, 120}, Picture{});
    roleNameTxt = &ui::Label(frame, "roleNameTxt", {0, 0}, {520, 50}, "", 36, palette::kGoldPale);
    roleInfoTxt = &ui::Label(frame, "roleInfoTxt", {0, 100}, {580, 130}, "", 25, palette::kText);
    tiandaoTipTxt = &ui::Label(Root(), "tiandaoTipTxt", {0, 240}, {600, 40}, "点击任意处关闭", 22, palette::kTextDim);
    // The first press anywhere, on the pop-up or beside it, closes it.
    for (Node* n : {Root().Find("Mask"), &frame}) {
        auto& events = n->Add<PointerEvents>();
        events.onDown = [this](Vec2) {
            // The hint goes out with the press, so ShowInfo has to switch it on again for the next
            // item.
            tiandaoTipTxt->GetNode().SetActive(false);
            Hide();
        };
    }
}

std::string MingZhongInfo::Describe(int lvType, const std::string& whatThing, const std::string& described) {
    // Grades count from 0 but are shown from 1: `lvType` 2 reads as level 3 and takes the third
    // name of kShiJie. Outside 0 to 5 At gives an empty name, so the brackets stay empty.
    return std::to_string(lvType + 1) + "级" + whatThing + "，天道规模[" + tables::At(tables::kShiJie, lvType) +
           "]时可探索收集，" + described;
}

void MingZhongInfo::ShowInfo(int lvType, const Picture& sp, const std::string& nameTxt, const std::string& whatThing,
                             const std::string& described) {
    shijie = tables::At(tables::kShiJie, lvType);
    roleImg->picture = sp;
    roleNameTxt->SetText(nameTxt);
    roleInfoTxt->SetText(Describe(lvType, whatThing, described));
    tiandaoTipTxt->GetNode().SetActive(true);
    Show();
}

}  // namespace td
