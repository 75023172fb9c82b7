/*
 * Parses the game's CSV tables into memory and restores the two catalogue records that are saved
 * as JSON. The constructor begins four tables and the treasure record, and Start begins the
 * cave-heaven record. If a record cannot be loaded, its table is read and parsed, then the filled
 * list is saved so the next run can load it. Results arrive in callbacks that write to members, so
 * zhibaoLoaded and dongtianLoaded tell other code when each catalogue may be used. The row parsers
 * and the two Fill functions are static and touch only the collection passed to them.
 */
#include "state/CSVTest.h"

#include <algorithm>

#include "engine/FileStore.h"
#include "engine/Log.h"
#include "state/SaveStore.h"
#include "state/TableReader.h"

namespace td {
namespace {

// The tier pools take fixed line ranges of their tables: {first line, last line} for tiers 1 to 6.
struct LineRange {
    std::size_t first;
    std::size_t last;
};
constexpr LineRange kZhiBaoTiers[] = {{2, 5}, {6, 9}, {10, 15}, {16, 25}, {26, 35}, {36, 45}};
constexpr LineRange kDongTianTiers[] = {{1, 4}, {5, 8}, {9, 12}, {13, 16}, {17, 20}, {21, 24}};

template <std::size_t N>
int TierOfLine(const LineRange (&tiers)[N], std::size_t line) {
    for (std::size_t t = 0; t < N; ++t)
        if (line >= tiers[t].first && line <= tiers[t].last) return static_cast<int>(t) + 1;
    return 0;
}

}  // namespace

CSVTest::CSVTest(GameContext& ctx) : ctx_(ctx) {
    Lingzhi();
    Events();
    Yunyu();
    ZhongZhu();
    LoadSaveZhiBao();
}

void CSVTest::Start() { LoadDongTian(); }

void CSVTest::LingzhiRow(std::map<int, LingZhi>& into, const RowCells& c) {
    LingZhi row{c.Int(0), c.Str(1), c.Int(2)};
    // The id is checked before the assignment below, which would otherwise silently overwrite the
    // earlier row with the same id.
    if (into.count(row.id)) throw RowCells::BadRow("重复的id " + std::to_string(row.id));
    into[row.id] = row;
}

void CSVTest::EventsRow(std::vector<Eve>& into, const RowCells& c) { into.push_back({c.Int(0), c.Str(1)}); }

void CSVTest::YunyuRow(std::vector<YunYu>& into, const RowCells& c) { into.push_back({c.Str(1)}); }

void CSVTest::ZhongZhuRow(OrderedMap<td::ZhongZhu>& into, const RowCells& c) {
    td::ZhongZhu row{c.Str(0), c.Str(1), c.Str(2), c.Str(3), c.Str(4)};
    // ZZname is the key of the map, so a second row with the same text is refused instead of
    // replacing the first.
    if (into.Contains(row.ZZname)) throw RowCells::BadRow("重复的等级 " + row.ZZname);
    into.Set(row.ZZname, row);
}

void CSVTest::Lingzhi() {
    TableReader::Read(ctx_, "TianDao.csv", 2, [this](const RowCells& c, const std::string&) { LingzhiRow(_InfoLingZhi, c); });
}

void CSVTest::Events() {
    TableReader::Read(ctx_, "Events.csv", 1, [this](const RowCells& c, const std::string&) { EventsRow(_InfoEve, c); });
}

void CSVTest::Yunyu() {
    TableReader::Read(ctx_, "YunYu.csv", 0, [this](const RowCells& c, const std::string&) { YunyuRow(_InfoYunYu, c); });
}

void CSVTest::ZhongZhu() {
    TableReader::Read(ctx_, "ZhongZhu.csv", 1,
                      [this](const RowCells& c, const std::string&) { ZhongZhuRow(_InfoZhongZhu, c); });
}

bool CSVTest::FillZhiBao(const std::string& text, ZhiBaoList& into, std::string* why) {
    return TableReader::ReadText("ZhiBao.csv", text, 2, [&into](const RowCells& c, const std::string& line) {
        // The cells are not in field order: the second field comes from column 2 and the third
        // from column 1.
        ZhiBao row{c.Str(0), c.Str(2), c.Int(1), c.Int(3), c.Str(4), c.Int(5)};
        // A parsed row always joins the full list; the tier pool below is an extra copy for rows
        // that qualify.
        into.zhibaoSumList.push_back(row);
        int tier = TierOfLine(kZhiBaoTiers, c.Line());
        // Four commas in a row mean at least three empty cells side by side. Such a line stays in
        // the full list but is kept out of its tier pool.
        if (tier != 0 && line.find(",,,,") == std::string::npos) into.Tier(tier).push_back(row);
    }, why);
}

bool CSVTest::FillDongTian(const std::string& text, DongTianList& into, std::string* why) {
    return TableReader::ReadText("KaiPi.csv", text, 1, [&into](const RowCells& c, const std::string&) {
        td::DongTian row{c.Str(0), c.Str(1), c.Int(2), c.Int(3), c.Int(4), c.Str(5), c.Int(6), c.Int(7)};
        into.dongTianAllList.push_back(row);
        // The condition is false for tier 0, so a row outside the ranges is only in the full list.
        // Unlike the treasures, rows with empty cells are not filtered here.
        if (int tier = TierOfLine(kDongTianTiers, c.Line())) into.Tier(tier).push_back(row);
    }, why);
}

void CSVTest::Zhibao(std::function<void()> done) {
    ctx_.files.RequestRead(Folder::Static, "ZhiBao.csv", [this, done = std::move(done)](std::optional<std::string> text) {
        if (text) {
            FillZhiBao(*text, zhibaoAllList);
        } else {
            Log::Write("无法读取表格 ZhiBao.csv");
        }
        // Called whether or not the table could be read, so the caller's next step is not left
        // waiting. An empty function is allowed and skipped.
        if (done) done();
    });
}

void CSVTest::DongTian(std::function<void()> done) {
    ctx_.files.RequestRead(Folder::Static, "KaiPi.csv", [this, done = std::move(done)](std::optional<std::string> text) {
        if (text) {
            FillDongTian(*text, dongtianAllList);
        } else {
            Log::Write("无法读取表格 KaiPi.csv");
        }
        if (done) done();
    });
}

void CSVTest::LoadSaveZhiBao() {
    path_ = ctx_.files.PathOf(Folder::Data, kZhiBaoFile);
    SaveStore::Load<ZhiBaoList>(
        ctx_, kZhiBaoFile,
        [this](ZhiBaoList record, const std::string&) {
            zhibaoAllList = std::move(record);
            // Null entries are dropped before the flag is set, so code that waits for zhibaoLoaded
            // finds none in the loaded own list.
            std::erase(zhibaoAllList.zhibaoOwnList, nullptr);
            zhibaoLoaded = true;
        },
        [this] {
            Zhibao([this] {
                // This runs after FillZhiBao has finished, so both the flag and the saved file
                // reflect the filled list.
                zhibaoLoaded = true;
                SaveStore::SaveRoleData(ctx_, zhibaoAllList, kZhiBaoFile);
            });
        });
}

void CSVTest::LoadDongTian() {
    path_ = ctx_.files.PathOf(Folder::Data, kDongTianFile);
    SaveStore::Load<DongTianList>(
        ctx_, kDongTianFile,
        [this](DongTianList record, const std::string&) {
            dongtianAllList = std::move(record);
            dongtianLoaded = true;
            Log::Write("洞天数据存在" + std::to_string(dongtianAllList.dongTianAllList.size()));
        },
        [this] {
            DongTian([this] {
                dongtianLoaded = true;
                SaveStore::SaveRoleData(ctx_, dongtianAllList, kDongTianFile);
            });
        });
}

void CSVTest::deadPeople(const std::string& name) { namesDead.push_back(name); }

void CSVTest::DeletePeople() {
    for (const std::string& dead : namesDead) {
        // Only the first match goes for each dead entry. With names A, B, A and one dead A, the
        // result is B, A.
        auto it = std::find(names.begin(), names.end(), dead);
        if (it != names.end()) names.erase(it);
    }
}

}  // namespace td
