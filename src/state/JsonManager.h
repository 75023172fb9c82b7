#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/GameContext.h"
#include "state/Manager.h"
#include "state/ShengLing.h"
#include "state/SingleMono.h"
#include "state/ZzQiangZhe.h"

namespace td {

// Keeps the race roster "AllShengLing.json" and the inspection record "QiangZhe.json", and creates races.
class JsonManager : public Manager, public SingleMono<JsonManager> {
public:
    explicit JsonManager(GameContext& ctx);  // begins the start-up load of the roster
    void Start() override;                   // begins loading "QiangZhe.json" for "人族"

    // Our JSON writer and reader always use the float rule of the save files; kept so every load says so.
    static void RegisterFloat() {}

    // The six race creations; they differ only in the birth head-count.
    void Init(const std::string& name, int i, const std::string& lvname);
    void InitBuShu(const std::string& name, int i, const std::string& lvname);
    void InitQiangDa(const std::string& name, int i, const std::string& lvname);
    void InitFeiFan(const std::string& name, int i, const std::string& lvname);
    void InitWuShuang(const std::string& name, int i, const std::string& lvname);
    void InitChaoTuo(const std::string& name, int i, const std::string& lvname);

    // Creates a race for breeding: re-reads the roster file, appends the race, writes the file (a later frame).
    void LoadSave(const std::string& name, int j, const std::string& lvname);
    void FirstLoadSave(const std::string& name, int j, const std::string& lvname);
    void ZhongZuLoadSave(const std::string& name);
    void ZhongZuInit(const std::string& name);
    void RemoveShuJu(const std::string& name);

    AllShengLingManagers allShengLing;
    ZzQiangZhe zzQiangZhe;
    std::string path;
    bool rosterLoaded = false;  // the roster has been read or created at start-up

    static constexpr const char* kFile = "AllShengLing.json";
    static constexpr const char* kInspectionFile = "QiangZhe.json";

private:
    // Calls the creation operation whose grade matches `lvname` ("1" to "6"); other texts create nothing.
    void CreateByGrade(const std::string& name, int j, const std::string& lvname);
    void Create(const std::string& name, int picture, const std::string& lvname, std::string_view birthCount);
    void SaveRoster();

    GameContext& ctx_;
};

}  // namespace td
