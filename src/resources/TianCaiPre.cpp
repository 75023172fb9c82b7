/*
 * Runs one race card from the drawn request to the finished gift. The constructor draws a material
 * grade and prepares the texts, and Info then refreshes the widgets each time it is called and
 * advances the fill. A tap goes to GiveBtn, which makes its checks, spends one material and
 * applies the effect through Bestow at once; the fill that follows only delays the result panel.
 * Two flags carry the state: isfill while the fill runs, and isShowRedImg until the gift is
 * complete. The material counts belong to CloneManager and the fill widgets to the screen, so both
 * are shared with other cards.
 */
#include "resources/TianCaiPre.h"

#include <algorithm>

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "engine/WrapMath.h"
#include "races/CiYuPanel.h"
#include "resources/CloneManager.h"
#include "resources/TianCaiPanel.h"
#include "shell/AudioManager.h"
#include "shell/Gifts.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/ShengLing.h"
#include "state/JsonManager.h"
#include "state/SlInfoData.h"

namespace td {
namespace {


const tables::Six& MaterialNames(TianCaiType type) {
    switch (type) {
        case TianCaiType::jinghua: return tables::kJingHua;
        case TianCaiType::lingzhi: return tables::kLingZhi;
        case TianCaiType::yihuo: return tables::kYiHuo;
    }
    // Reached only by a value outside the three cases; it falls back to the essence names so that
    // a reference can still be returned.
    return tables::kJingHua;
}

// Each call adds dt / 3 to the fill, so steps of 0.02 seconds need about 150 calls to fill it.
constexpr float kFillSeconds = 3;

}  // namespace

// The labels start empty. JudgeTiancaiType prepares the strings, and the first Info call writes
// them because shownRace_ is still null then.
TianCaiPre::TianCaiPre(GameContext& ctx, TianCaiPanel& screen, Node& parent, const std::string& name,
                       TianCaiType type, std::shared_ptr<ShengLing> race) :
    tiancaiType(type), shengling(std::move(race)), ctx_(ctx), screen_(screen) {
    Node& card = ui::Box(parent, name, {0, 0}, {640, 208});
    card.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    node_ = &card;
    ui::Picture(card, "RoleBg", {-244, -6}, {128, 128}, Picture{Shape::Disc, Color::Rgb(0x0a1230), palette::kGold, ""});
    roleImg = &ui::Picture(card, "roleImg", {-244, -6}, {108, 108}, Picture{});
    nameTxt = &ui::Label(card, "nameTxt", {-244, 78}, {150, 36}, "", 26, palette::kText);
    auto left = [&card](const std::string& n, Vec2 at, float w, int size, Color c) -> Text& {
        Text& t = ui::Label(card, n, at, {w, 36}, "", size, c);
        t.SetAlign(TextAlign::Left);
        return t;
    };
    zhanLiTxt = &left("zhanLiTxt", {-16, -70}, 300, 24, palette::kGoldPale);
    sumTxt = &left("sumTxt", {-16, -36}, 300, 24, palette::kGoldPale);
    affectTxt = &left("affectTxt", {-16, 4}, 300, 24, palette::kText);
    needTxt = &ui::Label(card, "needTxt", {-16, 60}, {300, 72}, "", 24, palette::kText);
    needTxt->SetAlign(TextAlign::Left);
    giveBtn = &ui::TextButton(card, "giveBtn", {234, 30}, {150, 72}, "赐予", 30);
    giveImg = giveBtn->GetNode().Get<Image>();
    // Gives the shortage text while the card is still open and an empty string once its gift has
    // been completed.
    giveBtn->refusal = [this] { return isShowRedImg ? std::string("材料不足") : std::string(); };
    giveBtn->AddListener([this] {
        if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
        GiveBtn();
    });
    redImg = &ui::Picture(giveBtn->GetNode(), "redImg", {66, -30}, {24, 24},
                          Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""})
                  .GetNode();
    JudgeTiancaiType();
}

// namesIndex counts from 0 but the colour grades count from 1, so index 2 is shown in the colour
// of grade 3.
std::string TianCaiPre::MaterialName() const {
    return CloneManager::JudgeLvDecideColor(namesIndex + 1, tables::At(MaterialNames(tiancaiType), namesIndex));
}

std::string TianCaiPre::ShownName() const {
    if (!shengling) return {};
    const int g = GradeOf(*shengling);
    if (g == 1) return shengling->name;
    return CloneManager::JudgeLvDecideColor(g, shengling->name);
}

int TianCaiPre::Held() const {
    const std::vector<int>* counts = CloneManager::instance->Counts(tiancaiType);
    // A missing list, or one too short for the asked grade, counts as holding nothing.
    if (!counts || static_cast<std::size_t>(namesIndex) >= counts->size()) return 0;
    return (*counts)[static_cast<std::size_t>(namesIndex)];
}

void TianCaiPre::JudgeTiancaiType() {
    // The world type caps the request: with shijieType 2 the draw is made between 0 and 2, and the
    // clamps keep the result inside the six-entry tables.
    const int t = std::clamp(CloneManager::instance->shijieType, 0, 5);
    namesIndex = std::clamp(ctx_.random.Range(0, t), 0, 5);
    const int n = namesIndex;
    const int grade = shengling ? GradeOf(*shengling) : 0;
    // Integer division, so the births are rounded down: index 2 and grade 4 give 17500 * 3 / 4 =
    // 13125, index 0 and grade 6 give 2916. A grade of 0 gives 0 instead of dividing by zero, and
    // GiveBtn refuses a plant in that case.
    roleNum = grade > 0 ? 17500 * (n + 1) / grade : 0;
    // Counted once, when the card is drawn; Info later copies the prepared text and does not count
    // again.
    const std::string champions = shengling ? std::to_string(shengling->ownQiangZhe.size()) : "0";
    switch (tiancaiType) {
        case TianCaiType::jinghua:
            affectStr = "钻研" + CloneManager::JudgeLvDecideColor(n + 1, tables::At(tables::kMiFaLv, n)) + "中";
            needStr = "需" + MaterialName() + "x1";
            break;
        case TianCaiType::lingzhi:
            affectStr = "强者 " + champions + "位";
            needStr = "投喂" + MaterialName() + "x1\n诞生" + std::to_string(roleNum) + "位";
            break;
        case TianCaiType::yihuo:
            affectStr = "强者 " + champions + "位";
            needStr = "降下" + MaterialName() + "x1\n最多诞生" + std::to_string(n + 1) + "位强者";
            break;
    }
}

bool TianCaiPre::FindLiveRace() {
    // The roster is read again from its file when a race is bred; a card made before then follows its race by name.
    if (!shengling) return false;
    const auto& roster = JsonManager::instance->allShengLing.ShengLingList;
    // The same record still being in the roster is the normal case; the search by name is needed
    // only after the records were replaced.
    if (std::find(roster.begin(), roster.end(), shengling) != roster.end()) return true;
    for (const auto& race : roster) {
        if (race->name == shengling->name) {
            // Without this switch the gift would go to a record the roster no longer holds. The
            // new pointer also differs from shownRace_, which makes Info write the texts again.
            shengling = race;
            return true;
        }
    }
    return false;
}

void TianCaiPre::Info(float dt) {
    const bool alive = FindLiveRace();
    // The texts are built again only when the race or its totals change, so a still card allocates nothing.
    if (shengling && (shengling != shownRace_ || shengling->AllZhanLi != shownPower_ || shengling->AllSum != shownSum_)) {
        shownRace_ = shengling;
        shownPower_ = shengling->AllZhanLi;
        shownSum_ = shengling->AllSum;
        const int g = GradeOf(*shengling);
        // A grade outside 1 to 6 leaves the name label as it was.
        if (g >= 1 && g <= 6) nameTxt->SetText(ShownName());
        roleImg->picture = UIManagers::instance->RaceImage(shengling->picNumber);
        zhanLiTxt->SetText("总战力 " + UIManagers::ExchangeReturnWan(ParseDecimal(shownPower_), 0, 0, 0));
        sumTxt->SetText("总数量 " + UIManagers::ExchangeReturnWan(ParseDecimal(shownSum_), 0, 0, 0));
        affectTxt->SetText(affectStr);
        needTxt->SetText(needStr);
    }
    // Once the gift is complete this block is skipped, so the button keeps the disabled look that
    // LoadCiYu gave it.
    if (isShowRedImg) {
        const bool has = Held() > 0 && alive;
        redImg->SetActive(has);
        giveBtn->interactable = has;
        giveImg->picture = screen_.btnSp[has ? 0 : 1];
    }
    // The fill comes last so that, in the call where it completes, its disabling of the button
    // overrides the state set just above.
    LoadCiYu(dt);
}

void TianCaiPre::GiveBtn() {
    // The button can still be enabled while the fill runs, so isfill is what stops a second tap
    // from spending another material. FindLiveRace also makes sure that the effect reaches the
    // roster's current record.
    if (!isShowRedImg || isfill || !FindLiveRace()) return;
    std::vector<int>* counts = CloneManager::instance->Counts(tiancaiType);
    if (Held() <= 0 || !counts) {
        UIManagers::instance->TipShow("材料不足");
        return;
    }
    // An essence needs a secret art of its level to teach; without one the material is kept.
    const int art = tiancaiType == TianCaiType::jinghua ? RandomMiFa() : 0;
    if (art < 0) {
        Log::Write("秘法表中没有" + std::to_string(namesIndex + 1) + "级秘法, 精华未消耗");
        return;
    }
    // Likewise a fire needs champions to draw, a plant a race whose grade gives it births.
    if ((tiancaiType == TianCaiType::yihuo && SlInfoData::instance->_InfoQiangZhe.empty()) ||
        (tiancaiType == TianCaiType::lingzhi && roleNum <= 0)) {
        Log::Write("天材无法赐予, 未消耗");
        return;
    }
    // The refusals are all behind us here, so a material is spent only on a gift that goes ahead.
    // Held() was above 0, which proves both that the index is valid and that the count cannot drop
    // below zero.
    --(*counts)[static_cast<std::size_t>(namesIndex)];
    screen_.fillPanel->SetActive(true);
    isfill = true;
    const std::string r = ShownName();
    const std::string m = MaterialName();
    std::string tip;
    switch (tiancaiType) {
        case TianCaiType::jinghua: tip = "暗中赐予" + r + m + "中"; break;
        case TianCaiType::lingzhi: tip = "给" + r + "投入" + m + "中"; break;
        case TianCaiType::yihuo: tip = "降下" + m + "磨练" + r + "中"; break;
    }
    screen_.fillTipTxt->SetText(tip);
    // Runs before the fill has advanced, so the race already has its gift when the waiting text is
    // shown.
    Bestow(art);
}

// Collects the table positions of the arts whose lv is namesIndex + 1 and draws one of them. The
// result is a position in _InfoMiFa, not in the short list: with matches at 4 and 9, drawing entry
// 1 returns 9.
int TianCaiPre::RandomMiFa() {
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    std::vector<int> fit;
    for (std::size_t i = 0; i < arts.size(); ++i)
        if (arts[i].lv == namesIndex + 1) fit.push_back(static_cast<int>(i));
    if (fit.empty()) return -1;
    const int last = static_cast<int>(fit.size()) - 1;
    return fit[static_cast<std::size_t>(std::clamp(ctx_.random.Range(0, last), 0, last))];
}

void TianCaiPre::JudgeExistMiFa(int mifaIndex) {
    const auto& arts = SlInfoData::instance->_InfoMiFa;
    // A position outside the table, such as the -1 of a failed draw, is ignored.
    if (!shengling || mifaIndex < 0 || static_cast<std::size_t>(mifaIndex) >= arts.size()) return;
    GiveGift(shengling->ownMiFa, arts[static_cast<std::size_t>(mifaIndex)]);
}

// Hands the result panel its race, kind and amount, then calls JudgeTianCaiType, which therefore
// has to come after the assignments. LoadCiYu shows the panel later.
void TianCaiPre::Bestow(int art) {
    CiYuPanel& result = *CiYuPanel::instance;
    result.shengling = shengling;
    result.tiancaiType = tiancaiType;
    switch (tiancaiType) {
        case TianCaiType::jinghua:
            JudgeExistMiFa(art);
            result.index = art;
            break;
        case TianCaiType::lingzhi: result.roleNum = roleNum; break;
        // The bounds match the promise on the card: index 3 draws between 1 and 4, and the text
        // says at most 4.
        case TianCaiType::yihuo: result.qiangzheNum = ctx_.random.Range(1, namesIndex + 1); break;
    }
    result.JudgeTianCaiType();
}

void TianCaiPre::LoadCiYu(float dt) {
    if (!isfill) return;
    Image& fill = *screen_.fillImg;
    fill.fillAmount += dt / kFillSeconds;
    if (fill.fillAmount < 1) return;
    screen_.fillPanel->SetActive(false);
    if (Node* label = giveBtn->GetNode().Find("Text")) label->Get<Text>()->SetText("已赐予");
    giveBtn->interactable = false;
    giveImg->picture = screen_.btnSp[1];
    // Marks the card as spent. GiveBtn and the button part of Info both test this flag, so the
    // card cannot be given again.
    isShowRedImg = false;
    redImg->SetActive(false);
    static constexpr const char* kLog[] = {"精华赐予成功", "灵植赐予成功", "异火赐予成功"};
    CiYuPanel::instance->Show();
    // The enum value is the index into the log texts, so their order has to follow the values of
    // TianCaiType.
    Log::Write(kLog[static_cast<int>(tiancaiType)]);
    isfill = false;
    // The bar is shared by the cards, so it must go back to zero or the next gift would finish at
    // once.
    fill.fillAmount = 0;
}

}  // namespace td
