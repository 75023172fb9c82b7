#include "sim/LinqQiAdd.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/Image.h"
#include "engine/PointerEvents.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/LingQiTxtMove.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// Where the point sits on the map: above the world, clear of the top bar and the side buttons.
constexpr Vec2 kPointPosition{0, -270};
// The "+N" starts a little left of and above the point's centre.
constexpr Vec2 kTextOffset{-10, -20};

// 32-bit arithmetic that wraps like the rest of the income rules instead of overflowing.
std::int32_t Mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}
std::int32_t Add32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}


}  // namespace

LinqQiAdd::LinqQiAdd(GameContext& ctx, Node& map) : Panel(ctx, map, "LinqQiAdd", {120, 120}, kPointPosition) {
    Root().raycastTarget = true;
    Root().Add<Image>(Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), "灵"});
    Root().Add<PointerEvents>().onDown = [this](Vec2) { OnPointerDown(); };

    // The guide's first highlight rings the point; it takes no taps so the point stays pressable.
    Node& ring = ui::Box(map, "ssfx1", kPointPosition, {170, 170});
    ring.Add<Image>(Picture{Shape::Ring, palette::kGold, palette::kGoldPale, ""});
    ui::Label(ring, "Hint", {0, 110}, {260, 40}, "点击吸收灵气", 26, palette::kGoldPale);
    ring.SetActive(false);
    ssfx1 = &ring;

    Node& texts = ui::Box(map, "mapPos", {0, 0}, {kLayoutWidth, kLayoutHeight});
    mapPos = &texts;
}

int LinqQiAdd::WithBonus(int base) {
    const std::vector<int>& laws = CloneManager::instance->fazheLv;
    const std::int32_t k0 = laws.empty() ? 0 : laws[0];
    const std::int32_t levels = Add32(UIManagers::instance->level, k0);
    return Add32(base, Mul32(Mul32(base, 10), levels) / 100);
}

bool LinqQiAdd::OpenWindow() {
    if (windowOpened_) return true;
    if (!LoginGGData::instance->loaded) return false;
    LoginGGData::instance->logindata.lingqiTime = 120;
    windowOpened_ = true;
    return true;
}

void LinqQiAdd::LingQiAbsorb(float dt) {
    if (!OpenWindow()) return;
    int& lingqiTime = LoginGGData::instance->logindata.lingqiTime;
    if (lingqiTime <= 0) return;
    timer += dt * speed;
    if (timer < timerInterval) return;
    timer = 0;
    if (timeNum < 2) {
        ++timeNum;
    } else {
        const int amount = WithBonus(ctx_.random.Range(150, 249));
        ShowPayout(amount);
        UIManagers::instance->purse.Earn(Currency::LingQi, amount);
        timeNum = 0;
    }
    lingqiTime -= static_cast<int>(timerInterval);
    if (lingqiTime < 1) lingqiTime = 0;
}

void LinqQiAdd::ShowPayout(int amount) {
    const Vec3 at = Root().position;
    Node& node = ui::Box(*mapPos, "LingQiTxtMove", {at.x + kTextOffset.x, at.y + kTextOffset.y}, {200, 44});
    auto& mover = node.Add<LingQiTxtMove>();
    std::string text(1, '+');
    text += std::to_string(amount);
    mover.numTxt = &node.Add<Text>(std::move(text), 30, palette::kJade);
    mover.Play(ctx_.tweens);
}

void LinqQiAdd::OnPointerDown() {
    OpenWindow();
    LoginData& login = LoginGGData::instance->logindata;
    // The guide's step of the first tap: from the point to the breeding button.
    if (login.frist == 0 && ssfx1 && ssfx1->ActiveSelf()) {
        ssfx1->SetActive(false);
        if (!ssfx2 && MainPanel::instance) ssfx2 = MainPanel::instance->ssfx2;
        if (ssfx2) ssfx2->SetActive(true);
        RedImgManager::instance->ShowSSBtn(0);
    }
    ++timeNum;
    --login.lingqiTime;
}

}  // namespace td
