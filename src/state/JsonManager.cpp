/*
 * Keeps the race roster and the inspection record in memory and writes each back as a whole file
 * after a change. The constructor loads the roster, or creates "人族" at grade "1" if there is none;
 * Start does the same for the inspection record. A new race passes from CreateByGrade through one
 * of the six Init functions to Create, which appends it, registers its name with CSVTest and
 * saves. CSVTest::instance must therefore exist before a roster callback runs.
 */
#include "state/JsonManager.h"

#include "engine/Decimal.h"
#include "engine/FileStore.h"
#include "engine/Log.h"
#include "state/CSVTest.h"
#include "state/SaveStore.h"

namespace td {
namespace {

// Birth head-count of a race by grade 1 to 6 (index grade - 1).
constexpr std::string_view kBirthCount[] = {"10000", "5000", "2500", "1250", "625", "200"};
// Every race carries eight realm counts, though the birth grades 1 to 6 reach only indexes 0 to 5.
constexpr int kRealms = 8;

}  // namespace

JsonManager::JsonManager(GameContext& ctx) : ctx_(ctx) { FirstLoadSave("人族", 0, "1"); }

void JsonManager::Start() { ZhongZuLoadSave("人族"); }

void JsonManager::Init(const std::string& name, int i, const std::string& lvname) {
    // The head-count is fixed by which Init function is called, while the birth realm comes from
    // lvname. CreateByGrade keeps the two in agreement; a direct caller has to pass the matching
    // grade itself.
    Create(name, i, lvname, kBirthCount[0]);
}
void JsonManager::InitBuShu(const std::string& name, int i, const std::string& lvname) {
    Create(name, i, lvname, kBirthCount[1]);
}
void JsonManager::InitQiangDa(const std::string& name, int i, const std::string& lvname) {
    Create(name, i, lvname, kBirthCount[2]);
}
void JsonManager::InitFeiFan(const std::string& name, int i, const std::string& lvname) {
    Create(name, i, lvname, kBirthCount[3]);
}
void JsonManager::InitWuShuang(const std::string& name, int i, const std::string& lvname) {
    Create(name, i, lvname, kBirthCount[4]);
}
void JsonManager::InitChaoTuo(const std::string& name, int i, const std::string& lvname) {
    Create(name, i, lvname, kBirthCount[5]);
}

void JsonManager::Create(const std::string& name, int picture, const std::string& lvname,
                         std::string_view birthCount) {
    // The birth realm comes from the grade text; a grade outside 1 to 6 has no birth realm.
    std::optional<std::int32_t> grade = ParseInt32(lvname);
    // Leaves before anything is built, so a bad grade adds no race, registers no name and writes
    // no file. The empty case is tested first because the comparisons read the value.
    if (!grade || *grade < 1 || *grade > 6) return;
    auto race = std::make_shared<ShengLing>();
    race->name = name;
    race->LeveL = 1;
    race->AllZhanLi = "10000";
    race->AllSum = std::string(birthCount);
    race->picNumber = picture;
    race->lvName = lvname;
    race->jingJieNums.assign(kRealms, "0");
    // The whole birth count sits in one realm, so the realm counts add up to AllSum. Grade "3"
    // through InitQiangDa gives AllSum "2500", index 2 "2500" and "0" in the other seven.
    race->jingJieNums[static_cast<std::size_t>(*grade - 1)] = std::string(birthCount);
    allShengLing.ShengLingList.push_back(race);
    // The name list in CSVTest is kept beside the roster, so each race created here must be added
    // to both.
    CSVTest::instance->names.push_back(name);
    SaveRoster();
}

void JsonManager::SaveRoster() { SaveStore::SaveRoleData(ctx_, allShengLing, kFile); }

void JsonManager::CreateByGrade(const std::string& name, int j, const std::string& lvname) {
    using Creation = void (JsonManager::*)(const std::string&, int, const std::string&);
    static constexpr struct {
        const char* grade;
        Creation create;
    } kByGrade[] = {{"1", &JsonManager::Init},        {"2", &JsonManager::InitBuShu},
                    {"3", &JsonManager::InitQiangDa}, {"4", &JsonManager::InitFeiFan},
                    {"5", &JsonManager::InitWuShuang}, {"6", &JsonManager::InitChaoTuo}};
    // The grade is compared as exact text: "3" finds InitQiangDa, while "03" or an empty text
    // matches no row and creates nothing.
    for (const auto& entry : kByGrade) {
        if (lvname == entry.grade) {
            (this->*entry.create)(name, j, lvname);
            return;
        }
    }
}

void JsonManager::FirstLoadSave(const std::string& name, int j, const std::string& lvname) {
    RegisterFloat();
    path = ctx_.files.PathOf(Folder::Data, kFile);
    SaveStore::Load<AllShengLingManagers>(
        ctx_, kFile,
        [this](AllShengLingManagers roster, const std::string&) {
            Log::Write("数据存在---");
            allShengLing = std::move(roster);
            // Create registers only new races, so the names of loaded ones are added here, before
            // rosterLoaded is set. Null entries in the roster are skipped.
            for (const auto& race : allShengLing.ShengLingList)
                if (race) CSVTest::instance->names.push_back(race->name);
            rosterLoaded = true;
        },
        [this, name, j, lvname] {
            Log::Write("没有该生灵的Json文件,正在生成该数据");
            rosterLoaded = true;
            CreateByGrade(name, j, lvname);
        });
}

// Replaces the roster in memory with the one on disk before appending, so changes to existing
// races must be saved before this is called or they are lost.
void JsonManager::LoadSave(const std::string& name, int j, const std::string& lvname) {
    RegisterFloat();
    path = ctx_.files.PathOf(Folder::Data, kFile);
    // The callbacks hold copies of name, j and lvname because they can run after this call has
    // returned and its references are gone.
    SaveStore::Load<AllShengLingManagers>(
        ctx_, kFile,
        [this, name, j, lvname](AllShengLingManagers roster, const std::string&) {
            Log::Write("数据存在---");
            // Names of existing races are not registered again here. FirstLoadSave has already
            // done that, and a second pass would duplicate them.
            allShengLing = std::move(roster);
            CreateByGrade(name, j, lvname);
        },
        [this, name, j, lvname] {
            Log::Write("没有该生灵的Json文件,正在生成该数据");
            CreateByGrade(name, j, lvname);
        });
}

void JsonManager::ZhongZuLoadSave(const std::string& name) {
    RegisterFloat();
    path = ctx_.files.PathOf(Folder::Data, kInspectionFile);
    SaveStore::Load<ZzQiangZhe>(
        ctx_, kInspectionFile,
        [this](ZzQiangZhe record, const std::string&) {
            zzQiangZhe.allChakan.clear();
            Log::Write("QiangZhe数据存在---");
            zzQiangZhe = std::move(record);
        },
        [this, name] {
            Log::Write("没有该QiangZhe的Json文件,正在生成该数据");
            ZhongZuInit(name);
        });
}

void JsonManager::ZhongZuInit(const std::string& name) {
    // The entry is added first, so the list stored under the race's name on the next line already
    // contains it.
    zzQiangZhe.allChakan.push_back(ChaKanAll{name, "天才", "挖煤", "秘法", "嗯嗯"});
    zzQiangZhe.dic.Set(name, zzQiangZhe.allChakan);
    SaveStore::SaveRoleData(ctx_, zzQiangZhe, kInspectionFile);
}

void JsonManager::RemoveShuJu(const std::string& name) {
    auto& list = allShengLing.ShengLingList;
    for (auto it = list.begin(); it != list.end(); ++it) {
        // Tests for null before reading the name. Only the first match is removed, and the loop
        // must end there because erase invalidates the iterator. If nothing matches, the file is
        // not rewritten. CSVTest::names is not changed here.
        if (*it && (*it)->name == name) {
            list.erase(it);
            SaveRoster();
            return;
        }
    }
}

}  // namespace td
