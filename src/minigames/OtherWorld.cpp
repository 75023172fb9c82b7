/*
 * Fills and runs the pop-up for a tapped planet, which ends with the planet devoured or let go.
 * SetWorld sets the texts and the planet kind, then a button handler leads to Devour, which hides
 * the pop-up and starts PoWorld::Shakeing on UIManagers::Poword. The gate UIManagers::b is shared
 * with PoWorld: a plain close opens it in OnHidden, while a devour keeps it closed until the
 * planet's own code opens it.
 */
#include "minigames/OtherWorld.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "minigames/OwnArea.h"
#include "minigames/PoWorld.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

// Also works as a switch: GetPoShui compares the button's label with this text, so the free button
// devours only if SetWorld was given exactly these characters.
constexpr const char* kFree = "免费吞噬";

// A devour button whose label is a field of its own.
Button& DevourButton(Node& frame, const std::string& name, const std::string& labelName, Vec2 at, Color face,
                     Text*& label) {
    Node& n = ui::Box(frame, name, at, {230, 84});
    n.raycastTarget = true;
    n.Add<Image>(Picture{Shape::RoundRect, face, palette::kGoldPale, ""});
    label = &ui::Label(n, labelName, {0, 0}, {230, 84}, "", 32, palette::kGoldPale);
    // Without this a press on the button would go on to the root's handler, which lets the planet
    // go.
    KeepPress(n);
    return n.Add<Button>();
}

}  // namespace

OtherWorld::OtherWorld(GameContext& ctx, Node& parent) : Panel(ctx, parent, "OtherWorld") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {600, 760});
    frame_ = &frame;
    names = &ui::Label(frame, "names", {0, -frame.size.y / 2 + 64}, {440, 64}, "", 44, palette::kGoldPale);
    Node& glow = ui::Box(frame, "Glow", {0, -110}, {330, 330});
    glow.Add<Image>(Picture{Shape::Orb, Color::Rgb(0x2a3c8a, 120), Color::Rgb(0x6d8cff, 90), ""});
    sprites = &ui::Picture(frame, "sprites", {0, -110}, {250, 250}, Picture{});
    Node& chance = ui::Box(frame, "Chance", {0, 110}, {420, 64});
    chance.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), Color::Rgb(0x6d5a2a), ""});
    des = &ui::Label(chance, "des", {0, 0}, {420, 64}, "", 32, palette::kJade);
    get = &DevourButton(frame, "get", "btnTxt", {-138, 220}, Color::Rgb(0x2a6a58), btnTxt);
    look_Btn = &DevourButton(frame, "look_Btn", "look_Txt", {138, 220}, Color::Rgb(0x8a2c3a), look_Txt);
    ui::Label(frame, "Hint", {0, 318}, {520, 36}, "点击空白处放过这颗星球", 22, palette::kTextDim);
    // The corner close (and the back key) lets the planet go, as a tap on the pop-up does.
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnPointerDown(); });
    KeepPress(closeBtn->GetNode());

    get->AddListener([this] { GetPoShui(); });
    look_Btn->AddListener([this] { GetPoShuiLook(); });
    OnOwnArea(Root(), [this] { OnPointerDown(); });
}

void OtherWorld::OnCreated() {
    // Until a planet is tapped the pop-up reads as a broken planet at the display manager's first success number.
    const UIManagers& ui = *UIManagers::instance;
    // An empty list gives a default Picture instead of a read at index 0. In the text below, a
    // success number of 3 reads as 30%.
    const Picture picture = ui.xingQiuImgList.empty() ? Picture{} : ui.xingQiuImgList[0];
    SetWorld(World::PoWorld, "破碎星球", "成功概率为" + std::to_string(ui.randonNum * 10) + "%", picture, kFree, "强制吞噬");
}

void OtherWorld::SetWorld(World world, const std::string& name, const std::string& desText, const Picture& img,
                          const std::string& btnText, const std::string& lookText) {
    des->SetText(desText);
    names->SetText(name);
    sprites->picture = img;
    btnTxt->SetText(btnText);
    look_Txt->SetText(lookText);
    w = world;
    a = UIManagers::instance->randonNum;
}

void OtherWorld::PlayOpening() {
    // Drops a scale tween left from an earlier opening, which would otherwise compete with the new
    // one over the same frame.
    ctx_.tweens.KillTarget(*frame_);
    frame_->scale = {kOpenScale, kOpenScale, 1};
    ctx_.tweens.Scale(*frame_, {1, 1, 1}, kOpenSeconds);
}

void OtherWorld::GetPoShui() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    if (btnTxt->GetText() == kFree) {
        Devour();
    } else {
        // Any other label makes this a plain close: the planet is not destroyed here, and OnHidden
        // opens the gate.
        Hide();
    }
}

void OtherWorld::GetPoShuiLook() {
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
    UIManagers& ui = *UIManagers::instance;
    // Replaces the roll made on the tap. It must come before Devour, because Shakeing copies the
    // outcome when it starts.
    ui.tunShiTrue = true;
    ui.TipShow("吞噬成功");
    Devour();
}

void OtherWorld::Devour() {
    Node* planet = UIManagers::instance->Poword;
    PoWorld* phenomenon = planet ? planet->Get<PoWorld>() : nullptr;
    // The gate stays closed while the planet is devoured; the devour's end opens it.
    devouring_ = true;
    Hide();
    devouring_ = false;
    if (phenomenon) phenomenon->Shakeing(w);
    // Shakeing does nothing for a kind that is not a planet, and there may be no tapped planet at
    // all. No devour would then end and open the gate, so it is opened here.
    if (!phenomenon || !phenomenon->Devouring()) UIManagers::instance->b = true;
}

void OtherWorld::OnPointerDown() {
    Hide();
    UIManagers& ui = *UIManagers::instance;
    // Null when the planet has already gone, since PoWorld's destructor clears the pointer.
    if (ui.Poword) ui.Poword->Destroy();
}

void OtherWorld::OnHidden() {
    if (!devouring_) UIManagers::instance->b = true;
}

}  // namespace td
