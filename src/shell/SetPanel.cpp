/*
 * Builds the settings pop-up with its music and effects switches, and moves save archives in and
 * out through the context's SaveExchange. An import takes two stages: ArchiveArrived checks the
 * text and parks the result in archive_, then the confirmation box either hands it to loadSave or
 * discards it. The switches write straight to shared state, the music flag in logindata and the
 * static isAudioOn, and closing the screen triggers a save. Results and refusals reach the player
 * through Tip.
 */
#include "shell/SetPanel.h"

#include "engine/Audio.h"
#include "engine/Button.h"
#include "engine/GameContext.h"
#include "engine/Image.h"
#include "engine/LocalClock.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/SaveExchange.h"
#include "engine/Text.h"
#include "engine/Toggle.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/LoginGGData.h"
#include "state/SaveArchive.h"

namespace td {
namespace {

constexpr Color kOff = Color::Rgb(0x3a3f55);

const Picture kEffectsOn{Shape::RoundRect, palette::kJade, palette::kGoldPale, "开"};
const Picture kEffectsOff{Shape::RoundRect, kOff, palette::kTextDim, "关"};

// Heights within the frame, shared by a row's label and its control so they stay level. The save
// note sits at 26 + 72 = 98, below its buttons.
constexpr float kMusicRow = -194, kEffectsRow = -94, kSaveRow = 26;

Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 0}, {560, 720});
    ui::PopupTitle(frame, "设置");
    ui::Label(frame, "YinYueLabel", {-110, kMusicRow}, {240, 60}, "背景音乐", 32, palette::kText);
    ui::Label(frame, "YinXiaoLabel", {-110, kEffectsRow}, {240, 60}, "游戏音效", 32, palette::kText);
    ui::Label(frame, "CunDangLabel", {0, kSaveRow + 72}, {500, 40}, "存档可在手机与电脑之间互相导入", 24,
              palette::kTextDim);
    return frame;
}

// What a refused archive lacks, said for the player; the checker's own words go to the log.
const char* RefusalText(SaveArchive::Refusal kind) {
    switch (kind) {
        case SaveArchive::Refusal::NotASave: return "这不是天道的存档";
        case SaveArchive::Refusal::ForeignFile: return "存档里有不属于存档的文件";
        case SaveArchive::Refusal::Incomplete: return "存档不完整";
        case SaveArchive::Refusal::Damaged: return "存档中有损坏的记录";
    }
    // Covers a value outside the enum; the switch has no default case.
    return "存档已损坏";
}

}  // namespace

SetPanel::SetPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "SetPanel") {
    Node& frame = BuildFrame(Root());
    // Index 0 is on and index 1 is off, an order ShowMusicPicture relies on. It must be filled
    // before the switch picture below reads btnSp[0].
    btnSp = {Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, "开"},
             Picture{Shape::RoundRect, kOff, palette::kTextDim, "关"}};
    bg = &ctx_.audio;

    Node& switchNode = ui::Box(frame, "imgBtn", {130, kMusicRow}, {120, 64});
    switchNode.raycastTarget = true;
    imgBtn = &switchNode.Add<Button>();
    img = &ui::Picture(switchNode, "img", {0, 0}, {120, 64}, btnSp[0]);
    imgBtn->AddListener([this] {
        OnYinYueTG();
        AudioManager::instance->PlayAudio(AudioManager::kTap);
    });

    Node& toggleNode = ui::Box(frame, "yinXiaoToggle", {130, kEffectsRow}, {120, 64});
    toggleNode.raycastTarget = true;
    toggleImg_ = &toggleNode.Add<Image>(kEffectsOn);
    yinXiaoToggle = &toggleNode.Add<Toggle>();
    yinXiaoToggle->AddListener([this](bool isOn) {
        // Applied before the sound is requested, so isAudioOn already holds the new value when
        // PlayAudio runs.
        OnYinXiaoTG(isOn);
        AudioManager::instance->PlayAudio(AudioManager::kTap);
    });

    exportBtn = &ui::TextButton(frame, "exportBtn", {-130, kSaveRow}, {220, 80}, "导出存档", 30);
    exportBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        ExportBtn();
    });
    importBtn = &ui::TextButton(frame, "importBtn", {130, kSaveRow}, {220, 80}, "导入存档", 30);
    importBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        ImportBtn();
    });

    BuildTongJiBtn(frame);
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
    quitBtn = &ui::BottomClose(frame, "quitBtn", "确定", [this] { OnHide(); }, {240, 80});
    // Built after the settings frame, which makes it a later child of the root and so places it on
    // top.
    BuildImportConfirm();
}

// Above the settings, hidden until an archive has passed its check.
void SetPanel::BuildImportConfirm() {
    importConfirm = &ui::Box(Root(), "ImportConfirm", {0, 0}, {kLayoutWidth, kLayoutHeight});
    Node& frame = ui::PopupFrame(*importConfirm, "Frame", {0, 0}, {540, 400});
    ui::PopupTitle(frame, "导入存档");
    ui::Label(frame, "tipTxt", {0, -20}, {480, 60}, "导入将覆盖当前进度", 32, palette::kText);
    ui::Label(frame, "backupTxt", {0, 36}, {480, 40}, "当前进度会先备份到 backup-import", 22, palette::kTextDim);
    confirmBtn = &ui::TextButton(frame, "confirmBtn", {120, 130}, {200, 80}, "确认导入", 30);
    confirmBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        ConfirmImport();
    });
    cancelBtn = &ui::TextButton(frame, "cancelBtn", {-120, 130}, {200, 80}, "取消", 30);
    cancelBtn->closesOnBack = true;  // backing out of the question is a no
    cancelBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        CancelImport();
    });
    importConfirm->SetActive(false);
}

void SetPanel::OnShown() {
    // The effects switch lives in memory; show it as it stands.
    yinXiaoToggle->SetIsOnWithoutNotify(AudioManager::isAudioOn);
    ShowEffectsPicture(AudioManager::isAudioOn);
}

// Reading the flag once is enough for this screen's own switch, because OnYinYueTG redraws the
// picture at each later change.
void SetPanel::OnFirstShown() { ShowMusicPicture(LoginGGData::instance->logindata.isOpenBg); }

void SetPanel::OnYinYueTG() {
    // A reference, so the flip below changes the player record itself and not a copy.
    bool& on = LoginGGData::instance->logindata.isOpenBg;
    on = !on;
    if (on) {
        bg->StartMusic();
    } else {
        bg->StopMusic();
    }
    ShowMusicPicture(on);
}

void SetPanel::OnYinXiaoTG(bool isOn) {
    AudioManager::isAudioOn = isOn;
    ShowEffectsPicture(isOn);
}

// Both the corner cross and the bottom button end here, so either way of closing saves.
void SetPanel::OnHide() {
    Hide();
    ctx_.SaveAll();
}

void SetPanel::BuildTongJiBtn(Node& frame) {
    tongJiBtn = &ui::TextButton(frame, "tongJiBtn", {0, 176}, {320, 70}, "统计");
    tongJiBtn->AddListener([this] {
        AudioManager::instance->PlayAudio(AudioManager::kTap);
        // Without a statistics panel assigned, the tap makes its sound and nothing opens.
        if (tongJiPanel) tongJiPanel->Show();
    });
}

void SetPanel::Tip(const std::string& text) {
    // With no UIManagers instance the message is silently dropped.
    if (UIManagers::instance) UIManagers::instance->TipShow(text);
}

std::string SetPanel::ArchiveName(const DateTime& now) { return "tiandao-" + now.ToCompactString() + ".json"; }

std::string SetPanel::RefusalTip(SaveArchive::Refusal kind) {
    return std::string("无法导入：") + RefusalText(kind) + "，进度未改动";
}

void SetPanel::ExportBtn() {
    SaveExchange* exchange = ctx_.saveExchange;
    if (!exchange) {
        Tip("此处无法导出存档");
        return;
    }
    ctx_.SaveAll();  // the archive holds the game as it is now
    const std::string path = exchange->ExportPath(ArchiveName(ctx_.clock.Now()));
    std::string error;
    // An empty path short-circuits the test, so Export is not called and error stays empty. The
    // log line below therefore supplies its own reason for that case.
    if (path.empty() || !SaveArchive::Export(ctx_.files, path, error)) {
        Log::Write("导出存档失败: " + (path.empty() ? std::string("no folder to write to") : error));
        Tip("导出失败，请稍后再试");
        return;
    }
    Tip(exchange->Exported(path));
}

void SetPanel::ImportBtn() {
    SaveExchange* exchange = ctx_.saveExchange;
    if (!exchange) {
        Tip("此处无法导入存档");
        return;
    }
    std::string tip;
    // The tip and the text are handled independently: a call that returns no text can still
    // explain itself, and one that returns text can also show a message.
    std::optional<std::string> text = exchange->AskForImport(tip);
    if (!tip.empty()) Tip(tip);
    if (text) ArchiveArrived(*text);
}

void SetPanel::ArchiveArrived(std::string_view text) {
    std::string why;
    SaveArchive::Refusal kind{};
    // Overwrites an archive still awaiting confirmation, even when the new text is refused, so
    // archive_ reflects the latest check alone.
    archive_ = SaveArchive::Check(text, why, kind);
    if (!archive_) {
        Log::Write("导入存档被拒绝: " + why);
        Tip(RefusalTip(kind));
        return;
    }
    // The text may arrive while the settings are closed. The question is a child of this screen's
    // root, so the screen has to be shown for it to appear.
    if (!IsShown()) Show();
    importConfirm->SetActive(true);
}

void SetPanel::ConfirmImport() {
    importConfirm->SetActive(false);
    // Both tests matter: archive_ may be empty, and the context may have no loadSave set.
    if (archive_ && ctx_.loadSave) ctx_.loadSave(std::move(*archive_));
    // Moving the content out leaves the optional engaged, so without this reset a second
    // confirmation would pass on a moved-from archive.
    archive_.reset();
}

void SetPanel::CancelImport() {
    importConfirm->SetActive(false);
    // Drops the checked archive without calling loadSave, so the current progress stays as it was.
    archive_.reset();
}

void SetPanel::ShowMusicPicture(bool on) { img->picture = btnSp[on ? 0 : 1]; }

void SetPanel::ShowEffectsPicture(bool on) { toggleImg_->picture = on ? kEffectsOn : kEffectsOff; }

}  // namespace td
