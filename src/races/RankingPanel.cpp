/*
 * Lists the races by combat power in a pop-up whose rows are pooled. Showing the screen copies the
 * roster, sorts the copy and tells the list its length; the list then fills rows by calling back
 * with an index into that copy. The order is therefore a snapshot, which stays as it is until
 * RefreshRanking runs again.
 */
#include "races/RankingPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "races/RaceUi.h"
#include "races/RingkingPre.h"
#include "shell/Palette.h"
#include "shell/UiBuilder.h"
#include "state/JsonManager.h"

namespace td {
namespace {

constexpr Vec2 kFrameSize{680, 1060};

}  // namespace

RankingPanel::RankingPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "RankingPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 40}, kFrameSize);
    ui::PopupTitle(frame, "万族排行");
    const float top = -kFrameSize.y / 2;
    Node& heading = ui::Box(frame, "Heading", {0, top + 126}, {640, 44});
    // The two count columns stand only 50 apart: their headings are narrower and smaller so they read apart.
    const struct {
        const char* text;
        // The x positions repeat those RingkingPre::Build gives its texts; change both together or
        // the headings drift off their columns.
        float x;
        float width;
        int fontSize;
    } columns[] = {{"排名", -270, 90, 24}, {"种族", -160, 90, 24}, {"战力", -10, 90, 24},
                   {"数量", 140, 90, 24},  {"强者", 232, 50, 20},  {"奇物", 282, 50, 20}};
    for (const auto& c : columns)
        ui::Label(heading, std::string("Col") + c.text, {c.x, 0}, {c.width, 40}, c.text, c.fontSize, palette::kTextDim);
    Node& list = ui::Box(frame, "contentPos", {0, 60}, {640, 860});
    list_ = &ScrollList::MakePooled(
        list, "shenglingInfoPre_",
        [](Node& content) -> Node& { return RingkingPre::Build(content, "shenglingInfoPre").GetNode(); },
        [this](Node& row, std::size_t i) { row.Get<RingkingPre>()->Show(static_cast<int>(i) + 1, sorted_[i]); }, 8);
    contentPos = &list_->Content();
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
}

std::vector<std::shared_ptr<ShengLing>> RankingPanel::BubbleSort(std::vector<std::shared_ptr<ShengLing>> arr) {
    return races::BubbleSort(std::move(arr));
}

void RankingPanel::OnShown() { RefreshRanking(); }

void RankingPanel::RefreshRanking() {
    // The sorted copy must be in place before SetRows, since the row callback reads sorted_ by
    // index up to that count.
    sorted_ = BubbleSort(JsonManager::instance->allShengLing.ShengLingList);
    list_->SetRows(sorted_.size());
}

void RankingPanel::OnHide() { Hide(); }

}  // namespace td
