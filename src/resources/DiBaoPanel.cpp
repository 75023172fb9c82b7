/*
 * Lets the player turn ores into a treasure drawn at random from the group of the chosen row. Six
 * rows are built once in order, so index i means the same row in each widget list, in dibaoNum
 * and, plus one, in the treasure groups. Tick keeps amounts and buttons in step with the live ore
 * list. A press on a create button spends the ores, draws, adds the treasure if it is new and
 * hands the outcome to the result pop-up.
 */
#include "resources/DiBaoPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "resources/CloneManager.h"
#include "resources/DiBaoSucceedPanel.h"
#include "resources/MingZhongInfo.h"
#include "resources/ZhiBaoLook.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/CSVTest.h"

namespace td {
namespace {

// The colour function counts grades from 1, hence i + 1. Ore 0 carries no tag and so shows in the
// label's own colour.
std::string OreName(int i) { return i == 0 ? tables::kDiBao[0] : CloneManager::JudgeLvDecideColor(i + 1, tables::At(tables::kDiBao, i)); }

}  // namespace

DiBaoPanel::DiBaoPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "DiBaoPanel") {
    // Index 0 is the look of a usable create button, index 1 that of a disabled one;
    // ReFreshHaveTxt picks by these positions.
    btnSp = {Picture{Shape::RoundRect, palette::kPanelLight, palette::kGold, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    frame_ = &ui::PopupFrame(Root(), "Frame", {0, 0}, {680, 1120});
    ui::PopupTitle(*frame_, "地宝");
    ui::Label(*frame_, "Hint", {0, -446}, {600, 34}, "地宝矿质可创造至宝，已拥有的至宝返还本源", 22, palette::kTextDim);
    for (int i = 0; i < 6; ++i) BuildRow(i);
    closeBtn = &ui::CornerClose(*frame_, "closeBtn", [this] { Hide(); });
}

void DiBaoPanel::BuildRow(int i) {
    // Rows are 152 apart and 140 high, which leaves a gap of 12; row 5 sits at 404.
    const float y = -356.0f + 152.0f * static_cast<float>(i);
    Node& row = ui::Box(*frame_, "DiBaoRow_" + std::to_string(i), {0, y}, {620, 140});
    row.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    Node& img = ui::Box(row, "roleImgBtn", {-240, 0}, {104, 104});
    img.raycastTarget = true;
    roleImgs.push_back(&img.Add<Image>(tables::ItemPicture(CollectibleKind::DiBao, i)));
    Button& info = img.Add<Button>();
    // i is captured by value because the listener outlives this call.
    info.AddListener([this, i] {
        AudioManager::PlayTap();
        RoleImgBtnInfo(i);
    });
    roleImgBtns.push_back(&info);
    Text& name = ui::Label(row, "nameTxt", {-60, -36}, {220, 40}, OreName(i), 30, palette::kText);
    name.SetAlign(TextAlign::Left);
    haveTxt.push_back(&ui::Label(row, "haveTxt", {-60, 6}, {220, 34}, "0个", 26, palette::kGoldPale));
    haveTxt.back()->SetAlign(TextAlign::Left);
    Text& need = ui::Label(row, "needTxt", {-60, 44}, {220, 32},
                           std::to_string(i + 1) + "个创造" + tables::kDiBaoClass[static_cast<std::size_t>(i)], 22,
                           palette::kTextDim);
    need.SetAlign(TextAlign::Left);
    Button& create = ui::TextButton(row, "chuangZhaoBtn", {204, 0}, {160, 76}, "创造", 32);
    create.AddListener([this, i] {
        AudioManager::PlayTap();
        ChuangZhaoBtn(i);
    });
    chuangZhaoBtn.push_back(&create);
    chuangZhaobtnImg.push_back(create.GetNode().Get<Image>());
    redImgs.push_back(&ui::Picture(create.GetNode(), "redImgs", {72, -32}, {24, 24},
                                   Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                           .GetNode());
}

// Runs while the panel is open, so a collectible credited meanwhile or ores just spent show
// without a separate call.
void DiBaoPanel::Tick(float) { ReFreshHaveTxt(); }

void DiBaoPanel::ReFreshHaveTxt() {
    const std::vector<int>& ores = CloneManager::instance->dibaoNum;
    for (std::size_t i = 0; i < 6; ++i) {
        // Before the inventory is loaded the list is empty, and the row then reads 0 and stays
        // disabled.
        const int d = i < ores.size() ? ores[i] : 0;
        haveTxt[i]->SetText(std::to_string(d) + "个");
        // Row i costs i + 1 ores, so more than i is enough: row 2 opens at 3.
        const bool enough = d > static_cast<int>(i);
        chuangZhaoBtn[i]->interactable = enough;
        redImgs[i]->SetActive(enough);
        chuangZhaobtnImg[i]->picture = btnSp[enough ? 0 : 1];
    }
}

void DiBaoPanel::RoleImgBtnInfo(int i) {
    MingZhongInfo::instance->ShowInfo(i, tables::ItemPicture(CollectibleKind::DiBao, i), OreName(i), "矿质",
                                      std::string("创造[") + tables::kDiBaoClass[static_cast<std::size_t>(i)] + "]时需要");
}

// Goes by name, because the owned list holds copies and comparing pointers with the drawn group
// entry would never match.
bool DiBaoPanel::JudgeIsExistZhiBao(const ZhiBao& zhibao) {
    for (const auto& owned : CSVTest::instance->zhibaoAllList.zhibaoOwnList)
        if (owned->name == zhibao.name) return true;
    return false;
}

// Keeps the list ascending by level, which it must already be. The new one goes before the first
// higher level, so among equals the latest comes last: 2 added to 1, 2, 4 gives 1, 2, 2, 4.
void DiBaoPanel::SortAndAddOwnList(std::shared_ptr<ZhiBao> zhibao) {
    auto& owned = CSVTest::instance->zhibaoAllList.zhibaoOwnList;
    auto at = std::find_if(owned.begin(), owned.end(), [&](const auto& z) { return z->level > zhibao->level; });
    owned.insert(at, std::move(zhibao));
}

void DiBaoPanel::ChuangZhaoBtn(int i) {
    std::vector<int>& ores = CloneManager::instance->dibaoNum;
    // Repeats the button's own condition against the live list, so that the subtraction below
    // cannot go under zero: row 2 with exactly 3 ores passes and leaves 0.
    if (i < 0 || i > 5 || static_cast<std::size_t>(i) >= ores.size() || ores[static_cast<std::size_t>(i)] <= i) return;
    std::vector<ZhiBao>& group = CSVTest::instance->zhibaoAllList.Tier(i + 1);
    // An empty group (a damaged record) forges nothing, so the ores stay.
    if (group.empty()) return;
    // Paid before the draw, so a duplicate costs the same as a new treasure.
    ores[static_cast<std::size_t>(i)] -= i + 1;
    const int last = static_cast<int>(group.size()) - 1;
    // The clamp keeps the index inside the group. The reference points into the group, not the
    // owned list, so it stays valid through the insertion below.
    const ZhiBao& drawn = group[static_cast<std::size_t>(std::clamp(ctx_.random.Range(0, last), 0, last))];
    // Has to be asked before the insertion, after which the name would be found each time.
    const bool duplicate = JudgeIsExistZhiBao(drawn);
    if (!duplicate) SortAndAddOwnList(std::make_shared<ZhiBao>(drawn));
    succeedPanel->Show();
    succeedPanel->GetInfo(drawn, duplicate);
}

}  // namespace td
