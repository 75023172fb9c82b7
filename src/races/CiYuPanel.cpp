/*
 * Announces a gift to a race and, for two of its three kinds, also carries it out.
 * JudgeTianCaiType is the entry point: it clears the former report, then picks the titles and
 * lines by tiancaiType. The race, the kind, the art index and the counts must be set before it
 * runs. It should run once per gift, because a repeat adds the lingzhi beings again and draws new
 * yihuo champions.
 */
#include "races/CiYuPanel.h"

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/Gifts.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/RealmCounts.h"
#include "state/ShengLing.h"
#include "state/SlInfoData.h"

namespace td {
CiYuPanel::CiYuPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "CiYuPanel") {
    Node& frame = ui::PopupFrame(Root(), "Frame", {0, 0}, {620, 760});
    nameTitleTxt = &ui::Label(frame, "nameTitleTxt", {0, -320}, {460, 56}, "", 40, palette::kGoldPale);
    titleTxt = &ui::Label(frame, "titleTxt", {0, -250}, {560, 44}, "", 28, palette::kText);
    mifaTitleBg = &ui::Box(frame, "mifaTitleBg", {0, -190}, {420, 52});
    mifaTitleBg->Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3b1f66), palette::kGold, ""});
    mifaTitleTxt = &ui::Label(*mifaTitleBg, "mifaTitleTxt", {0, 0}, {400, 48}, "", 28, palette::kGoldPale);
    mifaTitleBg->SetActive(false);
    Node& listBg = ui::Box(frame, "ListBg", {0, 40}, {560, 380});
    listBg.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x070d26, 200), Color::Rgb(0x3a3460), ""});
    Node& list = ui::Box(frame, "contentPos", {0, 40}, {552, 372});
    contentPos = &ScrollList::Make(list, 8);
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { QuitBtn(); }, {240, 72}, 30);
}

std::string CiYuPanel::RaceName() const {
    return shengling ? CloneManager::JudgeLvDecideColor(GradeOf(*shengling), shengling->name) : std::string();
}

// Turns the grade of the art at index into its coloured name, grade 1 taking entry 0 of the table
// and grade 6 entry 5. A bad index or a grade outside that range leaves mafiLv unchanged.
void CiYuPanel::JudgeMiFaLv() {
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    if (index < 0 || static_cast<std::size_t>(index) >= arts.size()) return;
    const int lv = arts[static_cast<std::size_t>(index)].lv;
    if (lv >= 1 && lv <= 6) mafiLv = CloneManager::JudgeLvDecideColor(lv, tables::kMiFaLv[static_cast<std::size_t>(lv - 1)]);
}

// Names the realm that belongs to the race's grade: grade 3 reads entry 2, the same position the
// lingzhi gift adds its beings to. No race or a grade outside 1 to 6 gives an empty string.
std::string CiYuPanel::JudgeJingJie() const {
    const int g = shengling ? GradeOf(*shengling) : 0;
    if (g < 1 || g > 6) return {};
    return CloneManager::JingJieColor(g, tables::kJingJie[static_cast<std::size_t>(g - 1)]);
}

void CiYuPanel::AddLine(const std::string& text) {
    Node& row = ui::Box(*contentPos, "CiYuTxt_" + std::to_string(lines_++), {0, 0}, {520, 56});
    row.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x16204a), Color::Rgb(0x6d5a2a), ""});
    ui::Label(row, "ciyuTxt", {0, 0}, {500, 52}, text, 27, palette::kText);
}

// Gives the race the champion at this table position through GiveGift; without a race or with a
// position outside the table nothing happens.
void CiYuPanel::JudgeExistQiangZhe(int qiangzheIndex) {
    const auto& table = SlInfoData::instance->_InfoQiangZhe;
    if (!shengling || qiangzheIndex < 0 || static_cast<std::size_t>(qiangzheIndex) >= table.size()) return;
    GiveGift(shengling->ownQiangZhe, table[static_cast<std::size_t>(qiangzheIndex)]);
}

void CiYuPanel::JudgeTianCaiType() {
    mifaTitleBg->SetActive(false);
    JudgeMiFaLv();
    for (const auto& child : contentPos->Children()) child->Destroy();
    // The counter only numbers the row names, so it restarts together with the emptied list.
    lines_ = 0;
    if (!shengling) return;
    ShengLing& race = *shengling;
    switch (tiancaiType) {
        // This kind just reports: it reads the art at index and leaves the race's own lists alone.
        // The bonus line shows ten percent per grade, so an art of grade 3 reads +30%.
        case TianCaiType::jinghua: {
            nameTitleTxt->SetText("暗中赐予");
            titleTxt->SetText(RaceName() + "得到天道暗中赐予");
            mifaTitleBg->SetActive(true);
            mifaTitleTxt->SetText("钻研出" + mafiLv);
            const auto& arts = SlInfoData::instance->_InfoMiFa;
            if (index < 0 || static_cast<std::size_t>(index) >= arts.size()) break;
            const MiFa& art = arts[static_cast<std::size_t>(index)];
            AddLine(CloneManager::JudgeLvDecideColor(art.lv, art.name));
            AddLine(RaceName() + "所有生灵战力+" + std::to_string(art.lv * 10) + "%");
            break;
        }
        case TianCaiType::lingzhi: {
            nameTitleTxt->SetText("灵植投喂");
            titleTxt->SetText("诞生" + std::to_string(roleNum) + "位" + RaceName() + "生灵");
            AddLine(JudgeJingJie() + " " + std::to_string(roleNum) + "位");
            const int g = GradeOf(race);
            if (g < 1 || g > 6) break;
            // Grades count from 1 and realms from 0, so a race of grade 4 gains roleNum beings in
            // realm 3. The check above keeps the subtraction from leaving the six realms.
            AddToRealm(race, static_cast<std::size_t>(g - 1), roleNum);
            break;
        }
        case TianCaiType::yihuo: {
            nameTitleTxt->SetText("异火磨练");
            titleTxt->SetText(RaceName() + "受异火磨练");
            const auto& table = SlInfoData::instance->_InfoQiangZhe;
            // An empty table must stop here: last would be -1, and std::clamp is undefined when
            // its lower bound exceeds the upper one.
            if (table.empty()) break;
            const int last = static_cast<int>(table.size()) - 1;
            for (int i = 0; i < qiangzheNum; ++i) {
                // Every draw is independent, so the same champion can come up twice in one gift
                // and then gets two lines. The pick is kept within the table because it is used as
                // an index directly below.
                const int pick = std::clamp(ctx_.random.Range(0, last), 0, last);
                JudgeExistQiangZhe(pick);
                const QiangZhe& q = table[static_cast<std::size_t>(pick)];
                AddLine("诞生强者[" + CloneManager::JudgeLvDecideColor(q.lv, q.name) + "]");
            }
            break;
        }
    }
}

void CiYuPanel::QuitBtn() { Hide(); }

}  // namespace td
