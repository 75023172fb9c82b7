#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace td {

// The screens the main screen opens. The first fifteen are its numbered screen list, in that order; the task
// screen and the ring puzzle open from it too, outside the list.
enum class PanelId {
    RandomEvent,
    YunYu,
    ShengLing,
    ShiJie,
    DongTian,
    ZhiBao,
    FaZhe,
    MingZhong,
    DiBao,
    TianCai,
    GetBenYuan,
    Set,
    Ranking,
    KaiTian,
    LingQiBaoFa,
    RenWu,
    Game2,
};

inline constexpr std::size_t kPanelListCount = 15;  // the main screen's numbered list
inline constexpr std::size_t kPanelIdCount = 17;

struct PanelInfo {
    PanelId id;
    const char* className;  // the screen's class, and the name of its root node
    const char* title;      // what a stand-in shows until the screen is built
};

inline constexpr std::array<PanelInfo, kPanelIdCount> kPanels{{
    {PanelId::RandomEvent, "RandomEvent", "天机事件"},
    {PanelId::YunYu, "YunYuPanel", "孕育生灵"},
    {PanelId::ShengLing, "ShengLingPanel", "万族生灵"},
    {PanelId::ShiJie, "ShiJiePanel", "世界"},
    {PanelId::DongTian, "DongTianPanel", "洞天福地"},
    {PanelId::ZhiBao, "ZhiBaoPanel", "至宝"},
    {PanelId::FaZhe, "FaZhePanel", "天道法则"},
    {PanelId::MingZhong, "MingZhongPanel", "命种"},
    {PanelId::DiBao, "DiBaoPanel", "地宝"},
    {PanelId::TianCai, "TianCaiPanel", "天材"},
    {PanelId::GetBenYuan, "GetBenYuanPanel", "本源福利"},
    {PanelId::Set, "SetPanel", "设置"},
    {PanelId::Ranking, "RankingPanel", "万族排行"},
    {PanelId::KaiTian, "KaiTianPanel", "开天之战"},
    {PanelId::LingQiBaoFa, "LingQiBaoFaPanel", "灵气爆发"},
    {PanelId::RenWu, "RenWuPanel", "天魔任务"},
    {PanelId::Game2, "Game2Panel", "五灵阵"},
}};

constexpr std::size_t Index(PanelId id) { return static_cast<std::size_t>(id); }
constexpr const PanelInfo& Info(PanelId id) { return kPanels[Index(id)]; }

constexpr bool PanelsInIdOrder() {
    for (std::size_t i = 0; i < kPanels.size(); ++i)
        if (Index(kPanels[i].id) != i) return false;
    return true;
}
static_assert(PanelsInIdOrder(), "the panel table lists the panels in the order of their ids");

// The panel whose screen class is `className`, if the main screen opens one.
constexpr std::optional<PanelId> PanelByClass(std::string_view className) {
    for (const PanelInfo& p : kPanels)
        if (className == p.className) return p.id;
    return std::nullopt;
}

}  // namespace td
