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
};

inline constexpr std::array<PanelInfo, kPanelIdCount> kPanels{{
    {PanelId::RandomEvent, "RandomEvent"},
    {PanelId::YunYu, "YunYuPanel"},
    {PanelId::ShengLing, "ShengLingPanel"},
    {PanelId::ShiJie, "ShiJiePanel"},
    {PanelId::DongTian, "DongTianPanel"},
    {PanelId::ZhiBao, "ZhiBaoPanel"},
    {PanelId::FaZhe, "FaZhePanel"},
    {PanelId::MingZhong, "MingZhongPanel"},
    {PanelId::DiBao, "DiBaoPanel"},
    {PanelId::TianCai, "TianCaiPanel"},
    {PanelId::GetBenYuan, "GetBenYuanPanel"},
    {PanelId::Set, "SetPanel"},
    {PanelId::Ranking, "RankingPanel"},
    {PanelId::KaiTian, "KaiTianPanel"},
    {PanelId::LingQiBaoFa, "LingQiBaoFaPanel"},
    {PanelId::RenWu, "RenWuPanel"},
    {PanelId::Game2, "Game2Panel"},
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
