#include "shell/MainPanel.h"

#include <algorithm>

#include "engine/Image.h"
#include "engine/Text.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

// One value of the top bar: an emblem, a caption and the value label.
struct TopBarSlot {
    const char* name;
    const char* caption;
    Vec2 position;
    Picture emblem;
};

Text& AddSlot(Node& bar, const TopBarSlot& slot) {
    Node& box = ui::Box(bar, std::string(slot.name) + "Box", slot.position, {220, 64});
    box.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x6d5a2a), ""});
    ui::Picture(box, "Emblem", {-82, 0}, {48, 48}, slot.emblem);
    ui::Label(box, "Caption", {-18, -16}, {80, 24}, slot.caption, 18, palette::kTextDim);
    Text& value = ui::Label(box, slot.name, {28, 8}, {150, 40}, "0", 30, palette::kGoldPale);
    value.SetAlign(TextAlign::Left);
    value.GetNode().position.x = 34;
    return value;
}

}  // namespace

MainPanel::MainPanel(GameContext& ctx, Node& parent) :
    Panel(ctx, ui::Box(parent, "MainPanel", {0, 0}, {kLayoutWidth, kLayoutHeight})) {
    BuildTopBar();
}

void MainPanel::BuildTopBar() {
    Node& bar = ui::Box(Root(), "TopBar", {0, -kLayoutHeight / 2 + 90}, {kLayoutWidth, 180});
    bar.raycastTarget = true;
    bar.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x070d26, 230), palette::kGold, ""});
    const TopBarSlot slots[] = {
        {"lingQiTxt", "灵气", {-232, -42}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), ""}},
        {"zhanLiTxt", "战力", {0, -42}, Picture{Shape::Star, palette::kCrimson, Color::Rgb(0xffb0a0), ""}},
        {"benYuanTxt", "本源", {232, -42}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""}},
        {"shiJieYiZhiTxt", "世界意志", {-232, 34}, Picture{Shape::Disc, palette::kJade, Color::Rgb(0xc8ffe8), "意"}},
    };
    lingQiTxt = &AddSlot(bar, slots[0]);
    zhanLiTxt = &AddSlot(bar, slots[1]);
    benYuanTxt = &AddSlot(bar, slots[2]);
    shiJieYiZhiTxt = &AddSlot(bar, slots[3]);

    // The calamity gauge: a bar with its percentage.
    Node& gauge = ui::Box(bar, "LiangJieBox", {116, 34}, {448, 64});
    gauge.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x6d5a2a), ""});
    ui::Label(gauge, "Caption", {-170, 0}, {90, 40}, "劫数", 24, palette::kTextDim);
    ui::Picture(gauge, "GaugeBack", {10, 0}, {240, 22}, Picture{Shape::RoundRect, Color::Rgb(0x22183a), palette::kCrimson, ""});
    gaugeFill_ = &ui::Picture(gauge, "GaugeFill", {10, 0}, {236, 16},
                              Picture{Shape::RoundRect, palette::kCrimson, Color::Rgb(0xff9a6a), ""});
    gaugeFill_->fillMethod = FillMethod::Horizontal;
    gaugeFill_->fillAmount = 0;
    liangJieTxt = &ui::Label(gauge, "liangJieTxt", {172, 0}, {100, 40}, "0%", 28, palette::kGoldPale);
}

void MainPanel::OnFirstShown() {
    // The guide's opening step waits for the main screen, by when the daily record has been read.
    if (RedImgManager::instance) RedImgManager::instance->ShowSS();
}

void MainPanel::Tick(float) { ReFreshData(); }

void MainPanel::ReFreshData() {
    const UIManagers& ui = *UIManagers::instance;
    UIManagers::ExchangeWan(*lingQiTxt, ui.lingQi, 0, 0, 0, "");
    UIManagers::ExchangeWan(*zhanLiTxt, ui.zhanLi, 0, 0, 0, "");
    UIManagers::ExchangeWan(*benYuanTxt, ui.benYuan, 0, 0, 0, "");
    UIManagers::ExchangePrecent(*liangJieTxt, ui.liangJie);
    shiJieYiZhiTxt->SetText(std::to_string(ui.wordsYiZhi));
    gaugeFill_->fillAmount = std::clamp(ui.liangJie / 100.0f, 0.0f, 1.0f);
}

}  // namespace td
