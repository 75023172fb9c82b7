/*
 * Fills one shared pop-up from whichever table entry was tapped. Attach wires the boxes to Open,
 * Open writes the fixed texts and remembers the entry, and Tick then keeps asking that entry for
 * its state line. The entry is held by pointer, so it must outlive its time on display.
 */
#include "shell/ZiYuanPanel.h"

#include "engine/Button.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "shell/ZiYuanInfo.h"

namespace td {

ZiYuanPanel::ZiYuanPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "ZiYuanPanel") {
    // Just under the top bar, so the value it explains stays in sight.
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, -180}, {640, 560});
    titleTxt = &ui::PopupTitle(frame, "");
    auto line = [&frame](const char* name, float y, float height, Color color) {
        Text& t = ui::Label(frame, name, {0, y}, {560, height}, "", 26, color);
        t.SetAlign(TextAlign::Left);
        return &t;
    };
    whatTxt = line("whatTxt", -140, 44, palette::kText);
    fromTxt = line("fromTxt", -70, 80, palette::kText);
    buysTxt = line("buysTxt", 20, 80, palette::kText);
    statusTxt = line("statusTxt", 104, 64, palette::kJade);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { Hide(); });
    quitBtn = &ui::BottomClose(frame, "quitBtn", "知道了", [this] { Hide(); });
}

void ZiYuanPanel::Attach(Node& bar) {
    for (const ZiYuanInfo& info : ZiYuanInfo::All()) {
        Node* box = bar.Find(info.box);
        if (!box) continue;
        box->raycastTarget = true;
        Button& button = box->Get<Button>() ? *box->Get<Button>() : box->Add<Button>();
        // Capturing the entry by reference is sound because the table has static storage; the
        // panel itself must live as long as these buttons can be tapped.
        button.AddListener([this, &info] {
            if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
            Open(info);
        });
    }
}

void ZiYuanPanel::Open(const ZiYuanInfo& info) {
    info_ = &info;
    titleTxt->SetText(info.title);
    whatTxt->SetText(info.what);
    fromTxt->SetText(info.from);
    buysTxt->SetText(info.buys);
    Show();
    // A zero step passes the throttle, so the previous value's state line is replaced at once.
    Tick(0);
}

void ZiYuanPanel::Tick(float dt) {
    // The state line changes by the second at most; it is written again four times a second, not every frame.
    sinceStatus_ += dt;
    // With frames of 0.1 s the first two return here and the third, at 0.3, writes; the surplus is
    // dropped.
    if (dt > 0 && sinceStatus_ < 0.25f) return;
    sinceStatus_ = 0;
    statusTxt->SetText(info_ && info_->status ? info_->status() : std::string());
}

}  // namespace td
