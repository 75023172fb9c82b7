/*
 * Fills the pop-up shown after a forging from the treasure just made. GetInfo both displays and
 * pays: for a duplicate it shows the origin returned and adds that amount to the purse, so the
 * quit button only has to hide the panel.
 */
#include "resources/DiBaoSucceedPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "resources/ZhiBaoLook.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {

DiBaoSucceedPanel::DiBaoSucceedPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "DiBaoSucceedPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {580, 720});
    ui::PopupTitle(frame, "创造成功");
    typeTxt = &ui::Label(frame, "typeTxt", {0, -230}, {400, 40}, "", 28, palette::kJade);
    ui::Picture(frame, "RoleBg", {0, -100}, {180, 180}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(frame, "roleImg", {0, -100}, {140, 140}, Picture{});
    nameTxt = &ui::Label(frame, "nameTxt", {0, 30}, {500, 50}, "", 38, palette::kText);
    typeNameTxt = &ui::Label(frame, "typeNameTxt", {0, 80}, {400, 36}, "", 26, palette::kTextDim);
    effectTxt = &ui::Label(frame, "effectTxt", {0, 136}, {520, 44}, "", 26, palette::kGoldPale);
    returnBenyuanImg = &ui::Box(frame, "returnBenyuanImg", {0, 200}, {420, 52});
    returnBenyuanImg->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3b1f66), palette::kGold, ""});
    returnBenyuanTxt = &ui::Label(*returnBenyuanImg, "returnBenyuanTxt", {0, 0}, {400, 48}, "", 28, palette::kGoldPale);
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { QuitBtn(); }, {220, 70}, 26);
}

// Must run once per forging, because each call with isHave true pays the origin again.
void DiBaoSucceedPanel::GetInfo(const ZhiBao& zhibao, bool isHave) {
    typeTxt->SetText(zhibao.type);
    typeNameTxt->SetText(zhibao.typeLv);
    // A name before :: is looked up among namespaces and types only, so the parameter zhibao does
    // not hide the namespace zhibao here.
    roleImg->picture = zhibao::Image(zhibao);
    nameTxt->SetText(CloneManager::JudgeLvDecideColor(zhibao.level, zhibao.name));
    // At level 3 this kind shows 3 * 10 + 1 = 31%, while the other kind shows the bare level, 3%.
    if (zhibao.type == zhibao::kFuZe) {
        effectTxt->SetText("对应种族所有生灵战力+" + std::to_string(zhibao.level * 10 + 1) + "%");
    } else if (zhibao.type == zhibao::kQiYun) {
        effectTxt->SetText("对应种族所有生灵境界突破机率+" + std::to_string(zhibao.level) + "%");
    }
    // The amount label is a child of this box, so one switch governs both.
    returnBenyuanImg->SetActive(isHave);
    if (!isHave) return;
    const long long back = zhibao::ReturnValue(zhibao.level);
    returnBenyuanTxt->SetText("返还" + std::to_string(back) + "本源");
    UIManagers::instance->purse.Earn(Currency::BenYuan, back);
}

}  // namespace td
