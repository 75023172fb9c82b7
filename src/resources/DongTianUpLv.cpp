/*
 * Fills the upgrading tab with a card for each owned cave heaven and refreshes the cards on every
 * tick. LoadDongTian has to run after the owned list grows, since Tick only updates cards that
 * already exist.
 */
#include "resources/DongTianUpLv.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "resources/DongTianLook.h"
#include "resources/DongTianPanelPre.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {
namespace {

DongTianList& Caves() { return CSVTest::instance->dongtianAllList; }

}  // namespace

DongTianUpLv::DongTianUpLv(GameContext& ctx, Node& parent) : ctx_(ctx) {
    btnSp = {Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    root = &ui::Box(parent, "DongTianUpLv", {0, 40}, {680, 1040});
    Node& listBg = ui::Box(*root, "ListBg", {0, 0}, {650, 900});
    listBg.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    Node& list = ui::Box(*root, "contentPos", {0, 0}, {640, 890});
    contentPos = &ScrollList::Make(list, 10);
    emptyTxt = &ui::Label(*root, "emptyTxt", {0, 0}, {560, 80}, "尚未开辟洞天", 28, palette::kTextDim).GetNode();
    // Starts hidden; the panel's ShowTab makes it active.
    root->SetActive(false);
}

// Defined here, where the card type is complete and the unique_ptrs can delete it.
DongTianUpLv::~DongTianUpLv() = default;

void DongTianUpLv::LoadDongTian() {
    // Row nodes and card objects are dropped together, because each row's button listener points
    // at its card.
    for (const auto& child : contentPos->Children()) child->Destroy();
    cards.clear();
    for (std::size_t i = 0; i < Caves().dongTianOwnList.size(); ++i)
        cards.push_back(std::make_unique<DongTianPanelPre>(ctx_, *contentPos, "DongTianPanelPre_" + std::to_string(i),
                                                           i, btnSp));
    emptyTxt->SetActive(cards.empty());
}

void DongTianUpLv::Tick() {
    for (auto& card : cards) card->ShowInfo();
}

}  // namespace td
