/*
 * Lists the owned treasures of one kind as cards and hands them out or takes them back in bulk.
 * Show rebuilds the cards from the owned list, and Tick lets each one refresh itself. A bestowal
 * is recorded twice, in the race's slot and in the card's shengling, and both bulk actions change
 * the two together. Cards point back at this tab for the button pictures in btnSp.
 */
#include "resources/ZhiBaoTab.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/ZhiBaoPanelPre.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/ShengLing.h"

namespace td {
namespace {


}  // namespace

ZhiBaoTab::ZhiBaoTab(GameContext& ctx, Node& parent, const std::string& name, const std::string& k) :
    kind(k), ctx_(ctx) {
    btnSp = {Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    root = &ui::Box(parent, name, {0, 40}, {680, 1040});
    Node& listBg = ui::Box(*root, "ListBg", {0, -40}, {650, 820});
    listBg.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    Node& list = ui::Box(*root, "contentPos", {0, -40}, {640, 810});
    contentPos = &ScrollList::Make(list, 10);
    emptyTxt = &ui::Label(*root, "emptyTxt", {0, -40}, {560, 80}, "尚无至宝\n可在地宝中以矿质创造", 26, palette::kTextDim)
                    .GetNode();
    allShangCiBtn = &ui::TextButton(*root, "allShangCiBtn", {-150, 430}, {240, 76}, "一键赏赐", 30);
    allShangCiBtn->AddListener([this] {
        AudioManager::PlayTap();
        AllShangCiBtn();
    });
    allCancleBtn = &ui::TextButton(*root, "allCancleBtn", {150, 430}, {240, 76}, "全部取消", 30);
    allCancleBtn->AddListener([this] {
        AudioManager::PlayTap();
        AllCancleBtn();
    });
    resultPanel = &ui::Box(*root, "resultPanel", {0, -40}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(*resultPanel, "Frame", {0, 0}, {600, 700});
    ui::PopupTitle(frame, "一键赏赐");
    Node& lines = ui::Box(frame, "resultPos", {0, 10}, {540, 480});
    resultPos = &ScrollList::Make(lines, 8);
    ui::BottomClose(frame, "quitBtn", "确定", [this] { Quit(); }, {220, 70}, 26);
    resultPanel->SetActive(false);
    root->SetActive(false);
}

// ZhiBaoPanelPre is complete here, as deleting the cards requires.
ZhiBaoTab::~ZhiBaoTab() = default;

void ZhiBaoTab::Show() {
    root->SetActive(true);
    LoadZhiBao();
}

void ZhiBaoTab::Hide() { root->SetActive(false); }

void ZhiBaoTab::LoadZhiBao() {
    // The nodes are destroyed along with the card objects that hold raw pointers to them. New
    // cards find their holders again through FindHolder, so a rebuild keeps bestowals.
    for (const auto& child : contentPos->Children()) child->Destroy();
    cards.clear();
    for (const auto& owned : CSVTest::instance->zhibaoAllList.zhibaoOwnList) {
        if (owned->type != kind) continue;
        cards.push_back(std::make_unique<ZhiBaoPanelPre>(ctx_, *this, *contentPos,
                                                         "ZhiBaoPanelPre_" + std::to_string(cards.size()), owned));
    }
    emptyTxt->SetActive(cards.empty());
}

void ZhiBaoTab::AddResultLine(const std::string& text) {
    ui::Label(*resultPos, "ShangCiInfoPre_" + std::to_string(lines_++), {0, 0}, {520, 48}, text, 26, palette::kText);
}

// Walks races and cards from the back, giving each race with an empty slot the last free card.
// With races A, B, C where B already holds one and free cards X, Y, C gets Y and A gets X.
void ZhiBaoTab::AllShangCiBtn() {
    for (const auto& child : resultPos->Children()) child->Destroy();
    lines_ = 0;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    if (CSVTest::instance->zhibaoAllList.zhibaoOwnList.empty() || roster.empty()) {
        UIManagers::instance->TipShow("一键赏赐成功");
        return;
    }
    bool any = false;
    for (auto race = roster.rbegin(); race != roster.rend(); ++race) {
        // A reference, so the assignment below fills the race's own slot.
        std::shared_ptr<ZhiBao>& slot = HeldTreasure(**race, kind);
        if (slot) continue;
        ZhiBaoPanelPre* free = nullptr;
        for (auto card = cards.rbegin(); card != cards.rend() && !free; ++card)
            if (!(*card)->shengling) free = card->get();
        // No free card is left, so the remaining races cannot get one either.
        if (!free) break;
        // Marking the card as held takes it out of the search for the next race.
        free->shengling = *race;
        slot = free->zhibao;
        const ZhiBao& z = *free->zhibao;
        AddResultLine(CloneManager::JudgeLvDecideColor(GradeOf(**race), (*race)->name) + "获赐" + z.typeLv +
                      std::to_string(z.lv) + "级[" + CloneManager::JudgeLvDecideColor(z.level, z.name) + "]");
        any = true;
    }
    if (any) {
        resultPanel->SetActive(true);
    } else {
        UIManagers::instance->TipShow("一键赏赐成功");
    }
}

void ZhiBaoTab::AllCancleBtn() {
    UIManagers::instance->TipShow("全部取消成功");
    // Clears this kind's slot alone; the other tab's treasures stay with their races.
    for (const auto& race : JsonManager::instance->allShengLing.ShengLingList) HeldTreasure(*race, kind).reset();
    // Needed as well as the slots: on the next tick GetInfo would put the treasure back into the
    // slot of a holder still named by its card.
    for (auto& card : cards) card->shengling.reset();
}

void ZhiBaoTab::Quit() { resultPanel->SetActive(false); }

void ZhiBaoTab::Tick() {
    for (auto& card : cards) card->GetInfo();
}

}  // namespace td
