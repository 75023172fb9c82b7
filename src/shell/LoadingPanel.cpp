/*
 * Fills a bar over time and then hands over to the main screen, the map and the music. The
 * constructor builds the widgets and Tick does the rest; mainPnael and mapPanel start out null,
 * and one that is still null at the end is skipped.
 */
#include "shell/LoadingPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/Audio.h"
#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

void BuildBackdrop(Node& root) {
    root.raycastTarget = true;
    root.Add<Image>(Picture{Shape::Rect, palette::kNightDeep, palette::kNight, ""});
    ui::Picture(root, "Halo", {0, -200}, {420, 420}, Picture{Shape::Orb, Color::Rgb(0x2a3c8c), palette::kGold, ""});
    ui::Label(root, "Title", {0, -200}, {600, 200}, "天道", 120, palette::kGoldPale);
    ui::Label(root, "Subtitle", {0, 60}, {640, 60}, "执掌万族兴衰  俯瞰诸天轮回", 32, palette::kTextDim);
    ui::Picture(root, "BarBack", {0, 380}, {520, 36}, Picture{Shape::RoundRect, Color::Rgb(0x1a2350), palette::kGold, ""});
}

}  // namespace

LoadingPanel::LoadingPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "LoadingPanel") {
    BuildBackdrop(Root());
    Image& fill = ui::Picture(Root(), "fillImg", {0, 380}, {508, 26},
                              Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, ""});
    fill.fillMethod = FillMethod::Horizontal;
    fill.fillAmount = 0;
    fillImg = &fill;
    percent_ = &ui::Label(Root(), "LoadingTxt", {0, 440}, {520, 50}, "天地初开 0%", 28, palette::kText);
}

void LoadingPanel::Tick(float dt) {
    // A quarter per second: after 1 s the bar stands at 0.25 and the text at 25%.
    fillImg->fillAmount += 0.25f * dt;
    // The last step can overshoot 1, so min caps the text at 100; floor rounds down, so 99.6 still
    // shows as 99%.
    int shown = static_cast<int>(std::floor(std::min(fillImg->fillAmount, 1.0f) * 100));
    percent_->SetText("天地初开 " + std::to_string(shown) + "%");
    if (fillImg->fillAmount < 1) return;
    if (mainPnael) mainPnael->Show();
    if (mapPanel) mapPanel->SetActive(true);
    Hide();
    // LoginGGData must exist by the time the bar fills, since its switch decides whether the music
    // starts or stops.
    if (LoginGGData::instance->logindata.isOpenBg) {
        ctx_.audio.StartMusic();
    } else {
        ctx_.audio.StopMusic();
    }
    // Lets the bar start from empty if the panel is shown again.
    fillImg->fillAmount = 0;
}

}  // namespace td
