#include "sim/GameManagers.h"

#include "engine/Button.h"
#include "engine/Decimal.h"
#include "engine/FileStore.h"
#include "engine/Image.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "engine/Tweens.h"
#include "resources/CloneManager.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/AllData.h"
#include "state/CSVTest.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"
#include "state/SaveBackups.h"
#include "state/SaveNotices.h"

namespace td {

namespace {

// The banner waits off screen to the right, just under the top bar, slides to the centre and leaves to the left.
constexpr Vec3 kBannerHome{700, -396, 0};
constexpr float kEventInterval = 180;  // quiet phase before a world event
constexpr float kEventLength = 90;     // a running world event
constexpr float kPromoteInterval = 180;

}  // namespace

GameManagers::GameManagers(GameContext& ctx) : ctx_(ctx) {}

void GameManagers::BuildBanner(Node& overlay) {
    Node& bg = ui::Box(overlay, "titleTipBg", {kBannerHome.x, kBannerHome.y}, {640, 92});
    bg.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x1a1036, 240), palette::kGold, ""});
    ui::Picture(bg, "Emblem", {-282, 0}, {56, 56}, Picture{Shape::Zigzag, palette::kCrimson, palette::kGoldPale, ""});
    titleTipTxt = &ui::Label(bg, "titleTipTxt", {24, 0}, {560, 84}, "", 32, palette::kGoldPale);
    bg.SetActive(false);
    titleTipBg = &bg;
    titlePos = bg.position;
}

void GameManagers::Start() {
    const MainPanel* main = MainPanel::instance;
    if (!main) return;
    randomRedImg = main->randomRedImg;
    ssfx4 = main->ssfx4;
    ssfx6 = main->ssfx6;
    renwuBtn = &main->renwuBtn->GetNode();
    renwuPos = main->renwuPos;
    renWuRedImg = main->renWuRedImg;
    rwTimerShowTxt = main->rwTimerShowTxt;
}

void GameManagers::Update(float dt) {
    dt_ = dt;
    RandomSLPromoteJinJie();
    HappenRandomEvent();
    CarryOutEventTime();
    TianMoTimer();
    ShowRenWu();
}

void GameManagers::RandomSLPromoteJinJie() {
    timer -= dt_;
    if (timer > 0) return;
    if (std::shared_ptr<ShengLing> sl = RandomRace()) JingJiePromote(*sl);
    timer = kPromoteInterval;  // the surplus below zero is dropped
}

void GameManagers::HappenRandomEvent() {
    if (!isHappenEvent) return;
    eventInterTimer -= dt_;
    if (eventInterTimer > 0) return;
    ProduceEvent();
    eventInterTimer = kEventInterval;
    isHappenEvent = false;
    isStartEventTimerOver = true;
}

void GameManagers::CarryOutEventTime() {
    if (!isStartEventTimerOver) return;
    eventTimer -= dt_;
    if (timerTxt) timerTxt->SetText(UIManagers::UpdateTime(static_cast<int>(eventTimer)) + "后结束");
    if (eventTimer > 0) return;
    if (timerTxt) timerTxt->SetText("已结束");
    if (randomRedImg) randomRedImg->SetActive(false);
    CarryOutEvent();
    eventTimer = kEventLength;
    isHappenEvent = true;
    isStartEventTimerOver = false;
}

void GameManagers::ShowEvent() {
    if (!titleTipBg) return;
    Node& bg = *titleTipBg;
    // A banner already on its way starts over with the new text, from where it is.
    ctx_.tweens.KillTarget(bg);
    bg.SetActive(true);
    ctx_.tweens.LocalMoveX(bg, 0, 1).SetEase(Ease::OutCirc).OnComplete([this, &bg] {
        ctx_.tweens.LocalMoveX(bg, -700, 0.7f).SetDelay(1).SetEase(Ease::InSine).OnComplete([this] { BannerHome(); });
    });
}

void GameManagers::BannerHome() {
    titleTipBg->position = titlePos;
    titleTipBg->SetActive(false);
    // A player who has never opened the events screen is pointed at it, and only its button stays live (once no
    // other guide step is showing).
    if (LoginGGData::instance && LoginGGData::instance->logindata.eventFrist == 0 && RedImgManager::instance)
        RedImgManager::instance->Point(ssfx4, 2);
}

void GameManagers::SaveData() {
    const UIManagers& ui = *UIManagers::instance;
    AllData& all = *AllData::instance;
    Data& d = all.data;
    d.BenYuan = ToDecimal(ui.benYuan);
    d.Worlds = ui.wordsYiZhi;
    d.LingQi = ToDecimal(ui.lingQi);
    d.ZhanLi = ToDecimal(ui.zhanLi);
    d.LeveL = ui.level;
    d.KongJian = ui.kongjian;
    d.ZhiBaoSum = ui.zhibao;
    d.LiangJie = ui.liangJie;
    LoginGGData& login = *LoginGGData::instance;
    auto commit = std::make_shared<Commit>();
    commit->lastSaved = login.logindata.outOnlineTime;
    login.logindata.outOnlineTime = ctx_.clock.Now().ToString();
    commit->saved = login.logindata.outOnlineTime;

    // A record that has not been read yet holds only start values: writing it would erase the player's file.
    std::vector<FileWrite>& batch = commit->files;
    auto add = [this, &batch](const auto& record, const char* name) {
        batch.push_back({name, SpareText(name)});
        json::WriteInto(batch.back().contents, record);
    };
    if (all.dataLoaded) add(d, AllData::kFile);
    if (JsonManager::instance->rosterLoaded) add(JsonManager::instance->allShengLing, JsonManager::kFile);
    CSVTest& tables = *CSVTest::instance;
    if (tables.zhibaoLoaded) add(tables.zhibaoAllList, CSVTest::kZhiBaoFile);
    if (tables.dongtianLoaded) add(tables.dongtianAllList, CSVTest::kDongTianFile);
    if (std::optional<OwnAllData> inventory = CloneManager::instance->SaveOwnAllData()) {
        add(*inventory, AllData::kInventoryFile);
    } else {
        Log::Write("命种数据未加载, 跳过MingZhong.json");
    }
    if (login.loaded) add(login.logindata, LoginGGData::kFile);
    if (TongJiData::instance && TongJiData::instance->loaded) add(TongJiData::instance->tongji, TongJi::kFile);
    if (batch.empty()) return;
    const SaveBackups::Due due = login.loaded ? SaveBackups::DueAt(commit->lastSaved, ctx_.clock.Now()) : SaveBackups::Due{};
    Write(std::move(commit), due);
}

std::string& GameManagers::SpareSlot(std::string_view name) {
    for (FileWrite& spare : spareTexts_)
        if (spare.name == name) return spare.contents;
    spareTexts_.push_back({std::string(name), {}});
    return spareTexts_.back().contents;
}

// The backups and the commit go to the file store's writer, in order after any save still being written; the
// outcome comes back to this thread at a later frame (at once where there is no writer thread).
void GameManagers::Write(std::shared_ptr<Commit> commit, SaveBackups::Due due) {
    FileStore& files = ctx_.files;
    std::weak_ptr<int> alive = alive_;
    files.Post(
        [&files, commit, due] {
            SaveBackups::Make(files, due);
            // All files or none: a save-all that fails halfway must not mix two saves.
            commit->ok = files.ReplaceAll(commit->files, commit->why);
            commit->keptOld = files.LastCommitKeptOld();
            commit->oldSave = files.Exists(Folder::Data, AllData::kFile);
        },
        [this, alive, commit] {
            if (alive.lock()) Written(*commit);
        });
}

std::string GameManagers::SpareText(std::string_view name) {
    return std::move(SpareSlot(name));  // leaves an empty text behind
}

void GameManagers::Written(Commit& commit) {
    for (FileWrite& file : commit.files) {
        if (commit.ok) Log::Write("数据保存写入");
        std::string& spare = SpareSlot(file.name);
        if (file.contents.capacity() > spare.capacity()) spare = std::move(file.contents);
    }
    if (commit.ok) return;
    if (!commit.keptOld) {
        // The journal holds the new save whole; the next start puts the rest of its files in place.
        Log::Write("保存未写完, 下次启动时补全: " + commit.why);
        SaveNotices::TellAgain(SaveNotices::kSaveFailed);
        return;
    }
    // Nothing was replaced, and the offline time runs from the save on disk (if there is one), unless a later
    // save-all has set it since.
    std::string& offline = LoginGGData::instance->logindata.outOnlineTime;
    if (offline == commit.saved) offline = commit.lastSaved;
    Log::Write((commit.oldSave ? "保存失败, 旧存档保持不变: " : "保存失败, 没有写入任何存档: ") + commit.why);
    SaveNotices::TellAgain(SaveNotices::kSaveFailed);
}

}  // namespace td
