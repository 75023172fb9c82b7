/*
 * Shows one law and sells its next level. Levels and prices live in CloneManager, indexed by the
 * law's enum value, and are looked up afresh on each use, so the entry holds no copy that could go
 * stale. UpLvBtn changes those numbers but not the texts; the next DefendFaZheType, which Build
 * also calls once, brings the texts, button, red dot and face into line.
 */
#include "races/FaZhePre.h"

#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "races/RaceUi.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"

namespace td {
namespace {

constexpr const char* kLawNames[4] = {"造化法则", "力量法则", "繁育法则", "因果法则"};
constexpr const char* kLawGlyphs[4] = {"造", "力", "育", "果"};
constexpr std::uint32_t kLawColours[4] = {0x5ab4ff, 0xe0524a, 0x4fd6a8, 0x9a6cff};

// The law's level and price, or null when the laws have not been loaded.
int* LevelOf(FaZheType type) {
    // The cast to an unsigned index turns a negative value into a huge one, so the single
    // comparison below rejects both ends. The pointer leads into the shared vector itself, and
    // UpLvBtn writes through it; it holds only until that vector is resized.
    auto& laws = CloneManager::instance->fazheLv;
    const auto i = static_cast<std::size_t>(type);
    return i < laws.size() ? &laws[i] : nullptr;
}
int* PriceOf(FaZheType type) {
    auto& prices = CloneManager::instance->costYiZhi;
    const auto i = static_cast<std::size_t>(type);
    return i < prices.size() ? &prices[i] : nullptr;
}

}  // namespace

// The first two laws grow by 10 a level, the others by 1 from a base of 10: level 3 gives +30% for
// 造化法则 and 力量法则, and a 13% chance for 繁育法则 and 因果法则.
FaZhePre::EffectParts FaZhePre::EffectOf(FaZheType type, int level) {
    switch (type) {
    case FaZheType::造化法则: return {"吸收灵气收益+", 10 * level, "%"};
    case FaZheType::力量法则: return {"所有生灵战力+", 10 * level, "%"};
    case FaZheType::繁育法则: return {"孕育生灵时，", level + 10, "%机率孕育数量*2倍"};
    case FaZheType::因果法则: return {"生灵死亡时，", level + 10, "%机率进入轮回，再随机投胎"};
    }
    return {"", 0, ""};
}

std::string FaZhePre::EffectText(FaZheType type, int level) {
    const EffectParts e = EffectOf(type, level);
    return e.before + std::to_string(e.number) + e.after;
}

FaZhePre& FaZhePre::Build(Node& parent, const std::string& name, Vec2 position, FaZheType type) {
    // The value indexes the name, glyph and colour tables unchecked, so the type must be one of
    // the four laws.
    const auto t = static_cast<std::size_t>(type);
    Node& n = ui::Box(parent, name, position, {600, 176});
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 220), Color::Rgb(0x6d5a2a), ""});
    auto& e = n.Add<FaZhePre>();
    e.fazheType = type;
    ui::Picture(n, "Icon", {-245, -10}, {80, 80}, Picture{Shape::Disc, Color::Rgb(kLawColours[t]), palette::kGoldPale,
                                                           kLawGlyphs[t]});
    races::LeftLabel(n, "NameTxt", {-70, -52}, {220, 46}, kLawNames[t], 34, palette::kGoldPale);
    e.lvTxt = &races::LeftLabel(n, "lvTxt", {120, -52}, {120, 44}, "", 30, palette::kJade);
    e.descriTxt = &races::LeftLabel(n, "descriTxt", {-5, 6}, {330, 64}, "", 24, palette::kText);
    ui::Picture(n, "CostIcon", {-160, 60}, {26, 26}, Picture{Shape::Disc, palette::kJade, Color::Rgb(0xc8ffe8), ""});
    ui::Label(n, "CostCaption", {-90, 60}, {130, 34}, "世界意志", 22, palette::kTextDim);
    e.costYiZhiTxt = &races::LeftLabel(n, "costYiZhiTxt", {30, 60}, {100, 36}, "", 28, palette::kGoldPale);
    e.upbtnSp = {races::BuyFace(true), races::BuyFace(false)};
    e.upLvBtn = &ui::TextButton(n, "upLvBtn", {225, 24}, {120, 64}, "提升", 30);
    e.upbtnImg = e.upLvBtn->GetNode().Get<Image>();
    e.redImg = &races::RedDot(e.upLvBtn->GetNode(), "redImg");
    Node& fx = ui::Box(n, "upLvFx", {-245, -10}, {200, 200});
    e.upLvFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 0.8f);
    fx.SetActive(false);
    FaZhePre* self = &e;
    e.upLvBtn->AddListener([self] { self->UpLvBtn(); });
    e.upLvBtn->refusal = [] { return std::string("世界意志不足"); };
    e.DefendFaZheType();
    return e;
}

void FaZhePre::DefendFaZheType() {
    const int* level = LevelOf(fazheType);
    const int* price = PriceOf(fazheType);
    // Without loaded laws the button is disabled and the texts keep what they had.
    if (!level || !price) {
        upLvBtn->interactable = false;
        return;
    }
    lvTxt->SetText(std::to_string(*level) + "级");
    const EffectParts effect = EffectOf(fazheType, *level);
    descriTxt->SetJoinedText({effect.before, std::to_string(effect.number), effect.after});
    costYiZhiTxt->SetText(std::to_string(*price));
    const bool affordable = UIManagers::instance->purse.CanAfford(Currency::YiZhi, *price);
    upLvBtn->interactable = affordable;
    if (redImg->ActiveSelf() != affordable) redImg->SetActive(affordable);
    const Picture& face = upbtnSp[affordable ? 0 : 1];
    if (!(upbtnImg->picture == face)) upbtnImg->picture = face;
}

void FaZhePre::UpLvBtn() {
    int* level = LevelOf(fazheType);
    int* price = PriceOf(fazheType);
    if (!level || !price) return;
    UIManagers& ui = *UIManagers::instance;
    // The payment comes first, and a refused one leaves level and price as they were.
    if (!ui.purse.Spend(Currency::YiZhi, *price)) {
        ui.TipShow("世界意志不足");
        return;
    }
    *level += 1;
    // The level is already raised here, so the price steps up on reaching 10, 20 and so on: going
    // from 9 to 10 adds 1, from 10 to 11 nothing.
    if (*level % 10 == 0) *price += 1;
    if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kCoin);
    upLvFx->GetNode().SetActive(true);
    upLvFx->Play();
}

}  // namespace td
