#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/FileStore.h"
#include "engine/GameContext.h"
#include "engine/Geometry.h"
#include "state/Manager.h"
#include "state/SaveBackups.h"
#include "state/SaveStore.h"
#include "state/SingleMono.h"

namespace td {

class Button;
class Node;
class Text;
struct ShengLing;

// The world's clockwork: realm advancement, the event cycle, wars, demon invasions, and the save-all.
// Its operations are spread over several source files, one per concern:
//   GameManagers.cpp          save-all, per-frame order, event-cycle clocks, headline banner
//   GameManagersRealm.cpp     realm advancement, breakthroughs, mass deaths, the breakthrough report
//   GameManagersEvents.cpp    choosing, showing and resolving world events
//   GameManagersWar.cpp       deciding and applying a war between two races
//   GameManagersInvasion.cpp  the demon-invasion announcement and task countdown
class GameManagers : public Manager, public SingleMono<GameManagers> {
public:
    explicit GameManagers(GameContext& ctx);
    // Takes the main screen's widgets it drives: the events dot, the guide's marks, the task button.
    void Start() override;
    void Update(float dt) override;

    // ---- saving ----
    template <class T>
    bool SaveRoleData(const T& data, std::string_view name) {
        return SaveStore::SaveRoleData(ctx_, data, name);
    }
    // Builds every file's text on this thread and hands them to the file store, which writes them as one commit
    // (off this thread when it has a writer); a failure reaches the player when the outcome comes back.
    void SaveData();
    // The game closes: the save-all runs one last time.
    void TearDown() { SaveData(); }

    // ---- clocks ----
    void RandomSLPromoteJinJie();
    void HappenRandomEvent();
    void CarryOutEventTime();
    // Slides the headline banner in and out with whatever titleTipTxt holds.
    void ShowEvent();
    // Builds the headline banner in the top layer and remembers its home position.
    void BuildBanner(Node& overlay);

    // ---- realms ----
    void JingJiePromote(ShengLing& sl);
    std::string JudgeLvNameJingJie(ShengLing& sl, int precent);
    void TotalDeadDat(ShengLing& sl, int precent);
    // The breakthrough report row for a breakthrough of p % and a death of d %; applies both.
    std::string BreakthroughReport(ShengLing& sl, int p, int d);
    // A uniformly drawn roster race, or null when the roster is empty.
    std::shared_ptr<ShengLing> RandomRace();

    // ---- events ----
    void ProduceEvent();
    void CarryOutEvent();
    void RandomShengLing(int num);
    void CloneRandomEventPre(const std::shared_ptr<ShengLing>& sl);
    void ShengLingQiDao(const std::shared_ptr<ShengLing>& sl);
    std::pair<std::shared_ptr<ShengLing>, std::shared_ptr<ShengLing>> RandomTwoShengLing();
    void CloneFightShengLing(const std::shared_ptr<ShengLing>& s1, const std::shared_ptr<ShengLing>& s2);
    void EventThree();
    void JudgeExistQiangZhe(int shenglingIndex, int qiangzheIndex);
    void JudgeExistMiFa(int shenglingIndex, int mifaIndex);
    void JudgeExistQiWu(int shenglingIndex, int qiwuIndex);
    void EventTimeOver();

    // ---- war ----
    void JudgeFightResult();
    void FightDeadResult(ShengLing& s1, ShengLing& s2);

    // ---- invasion ----
    void TianMoTimer();
    void ShowRenWu();

    // Clock state (not saved: every restart begins a quiet phase).
    float timer = 180;
    float eventInterTimer = 180;
    float eventTimer = 90;
    bool isHappenEvent = true;
    bool isStartEventTimerOver = false;
    int eventNum = 0;
    bool isOpenRw = false;
    float timer1 = 0;
    float timerInterval = 1;
    Vec3 titlePos{};
    int randomIndex = 0;

    // Widgets handed over by the screens that own them (null until those screens are built).
    Node* titleTipBg = nullptr;     // headline banner
    Text* titleTipTxt = nullptr;
    Text* titleTxt = nullptr;       // events screen
    Text* crisistTxt = nullptr;
    Node* crisistBg = nullptr;
    Text* timerTxt = nullptr;
    Node* randomRedImg = nullptr;   // main screen
    Node* ssfx4 = nullptr;
    Node* pos = nullptr;            // events screen: the card container
    Node* resultPanel = nullptr;    // gift results
    Node* resultPos = nullptr;
    Node* fightResultPanel = nullptr;  // battle results
    Text* fightResultTxt = nullptr;
    Node* fightTxtPos = nullptr;
    Node* renwuBtn = nullptr;       // main screen: the task button, its slot, red dot and countdown
    Node* renwuPos = nullptr;
    Node* renWuRedImg = nullptr;
    Text* rwTimerShowTxt = nullptr;
    Node* renwuPanel = nullptr;
    Node* tianmoJoinPanel = nullptr;
    Node* ssfx6 = nullptr;

    // ---- state of events, wars and invasions added by their source files goes below ----

private:
    GameContext& ctx_;

    // ---- clocks (GameManagers.cpp) ----
    // Seconds of the frame being run: the clocks above take no argument and read it.
    float dt_ = 0;
    // The banner's last step: home, hidden, and the events button highlighted for a new player.
    void BannerHome();

    // ---- saving (GameManagers.cpp) ----
    // One save-all on its way to the disk, and how it went.
    struct Commit {
        std::vector<FileWrite> files;
        std::string lastSaved;  // outOnlineTime of the save it replaces
        std::string saved;      // outOnlineTime it writes
        bool ok = false;
        bool keptOld = true;  // failed before its journal was in: the old save stands
        bool oldSave = false;
        std::string why = "out of memory";
    };
    void Write(std::shared_ptr<Commit> commit, SaveBackups::Due due);
    void Written(Commit& commit);
    // The texts of the last save-all by file, back from the writer: the next one writes each file into its own
    // old text, so a large roster is not grown and paged in again every time.
    std::vector<FileWrite> spareTexts_;
    // The kept text of a file (empty when there is none), taken out of the pool.
    std::string SpareText(std::string_view name);
    // A file's place in the pool, made (empty) when it has none.
    std::string& SpareSlot(std::string_view name);
    // Outcomes that come back after this manager is gone are dropped.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace td
