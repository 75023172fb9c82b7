#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/GameContext.h"
#include "engine/OrderedMap.h"
#include "state/DongTianList.h"
#include "state/Manager.h"
#include "state/SingleMono.h"
#include "state/TableReader.h"
#include "state/TableRows.h"
#include "state/ZhiBaoList.h"

namespace td {

// Loads the breeding, race, heavenly-dao and event tables, and keeps the treasure and cave-heaven records
// "ZhiBaoList.json" and "DongTianList.json" (built from their tables on the first run only).
class CSVTest : public Manager, public SingleMono<CSVTest> {
public:
    explicit CSVTest(GameContext& ctx);  // begins the four tables and the treasure record
    void Start() override;               // begins the cave-heaven record

    void Lingzhi();
    void Events();
    void Yunyu();
    void ZhongZhu();
    void LoadSaveZhiBao();
    void Zhibao(std::function<void()> done = {});
    void LoadDongTian();
    void DongTian(std::function<void()> done = {});
    void deadPeople(const std::string& name);
    void DeletePeople();

    std::map<int, LingZhi> _InfoLingZhi;
    std::vector<Eve> _InfoEve;
    OrderedMap<td::ZhongZhu> _InfoZhongZhu;
    std::vector<YunYu> _InfoYunYu;
    std::vector<std::string> names;
    std::vector<std::string> namesDead;
    std::vector<int> generatedNumbers;
    std::vector<std::string> Allzhongzhu;
    ZhiBaoList zhibaoAllList;
    DongTianList dongtianAllList;
    bool zhibaoLoaded = false;    // the treasure record has been read or built
    bool dongtianLoaded = false;  // the cave-heaven record has been read or built

    static constexpr const char* kZhiBaoFile = "ZhiBaoList.json";
    static constexpr const char* kDongTianFile = "DongTianList.json";

    // Parsers of the two catalogue tables, by line position (shared by the loaders, the start-up check and tests);
    // false, with `why`, when a line stopped the table.
    static bool FillZhiBao(const std::string& text, ZhiBaoList& into, std::string* why = nullptr);
    static bool FillDongTian(const std::string& text, DongTianList& into, std::string* why = nullptr);
    // One line of each of the other four tables into their collections; a bad line throws RowCells::BadRow.
    static void LingzhiRow(std::map<int, LingZhi>& into, const RowCells& c);
    static void EventsRow(std::vector<Eve>& into, const RowCells& c);
    static void YunyuRow(std::vector<YunYu>& into, const RowCells& c);
    static void ZhongZhuRow(OrderedMap<td::ZhongZhu>& into, const RowCells& c);

private:
    GameContext& ctx_;
    std::string path_;
};

}  // namespace td
