/*
 * Builds a popup with four daily gifts paid in BenYuan and keeps their buttons in step with the
 * daily record in LoginGGData. Tap handlers check the record, pay, and then change its counters;
 * the per-frame step reads those counters to open or close buttons, run the timed gift's countdown
 * and light a red dot on the main screen. Nothing is refreshed until the record is loaded, and
 * Init must run before the first refresh. Closing the popup triggers a save of everything.
 */
#include "sim/GetBenYuanPanel.h"

#include <string_view>

#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Screen.h"
#include "engine/Text.h"
#include "shell/AudioManager.h"
#include "shell/MainPanel.h"
#include "shell/Palette.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "sim/GameManagers.h"
#include "sim/GetTianCaiRole.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

constexpr std::string_view kTimedReady = "限时奖励";
constexpr std::string_view kTimedDone = "今日已领完";

// AddRow looks this node up by the name "Frame", so it has to be built before any row and keep
// that name.
Node& BuildFrame(Node& root) {
    Node& frame = ui::PopupFrame(root, "Frame", {0, 20}, {620, 1000});
    ui::PopupTitle(frame, "本源福利");
    return frame;
}

}  // namespace

GetBenYuanPanel::GetBenYuanPanel(GameContext& ctx, Node& parent) : Panel(ctx, parent, "GetBenYuanPanel") {
    // Tick also drives the cooldown and the main screen's red dot, which have to go on while the
    // popup is closed.
    TickWhileHidden();
    Node& frame = BuildFrame(Root());
    // Entry 0 is the look of an available button and entry 1 that of an unavailable one; SetButton
    // relies on this order.
    btnSp = {Picture{Shape::RoundRect, palette::kGold, palette::kGoldPale, ""},
             Picture{Shape::RoundRect, Color::Rgb(0x3a3f55), palette::kTextDim, ""}};
    // The login row's status text never changes after it is built, so its pointer is not kept.
    Text* loginTxt = nullptr;
    loginGetBtn = &AddRow(-310, "loginGetBtn", "每日登录", "本源x30", loginTxt, "loginTxt", "每日可领取一次");
    getGGBenyuanBtn = &AddRow(-160, "getGGBenyuanBtn", "观看视频", "本源x40", todoyGGNumTxt, "todoyGGNumTxt",
                              "今日已领取0/30次");
    lookGGNumGetBtn = &AddRow(-10, "lookGGNumGetBtn", "观看3个视频", "本源x15", lookGGNumTxt, "lookGGNumTxt",
                              "今日观看0/3个视频");
    timeGetBtn = &AddRow(140, "timeGetBtn", "限时福利", "本源x5", timeoverTxt, "timeoverTxt", std::string(kTimedReady));
    loginbtnImg = loginGetBtn->GetNode().Get<Image>();
    GGbtnImg = getGGBenyuanBtn->GetNode().Get<Image>();
    GGNumbtnImg = lookGGNumGetBtn->GetNode().Get<Image>();
    timebtnImg = timeGetBtn->GetNode().Get<Image>();

    loginGetBtn->AddListener([this] { LoginGetBtn(); });
    getGGBenyuanBtn->AddListener([this] { GetGGBenyuanBtn(); });
    lookGGNumGetBtn->AddListener([this] { LookGGNumBtn(); });
    timeGetBtn->AddListener([this] { TimeOverBtn(); });

    GetTianCaiRole sample(frame, {0, 330});
    closeBtn = &ui::CornerClose(frame, "closeBtn", [this] { OnHide(); });
    GiveRefusalReasons();
}

void GetBenYuanPanel::GiveRefusalReasons() {
    // Read at the tap, from the daily record as it stands then.
    auto day = []() -> const LoginData& { return LoginGGData::instance->logindata; };
    loginGetBtn->refusal = [] { return std::string("今日已领取"); };
    getGGBenyuanBtn->refusal = [] { return std::string(kTimedDone); };
    lookGGNumGetBtn->refusal = [day] { return std::string(day().isLookGGget ? "今日已领取" : "观看3个视频后可领取"); };
    timeGetBtn->refusal = [day] {
        const LoginData& d = day();
        // The daily limit is tested first because the last gift of the day also starts a cooldown;
        // otherwise the text would promise another gift.
        return d.GGtimerNum > 9 ? std::string(kTimedDone) : UpdateTime(d.GGtimer) + "后可再次领取";
    };
}

// Builds one gift row and returns its claim button. The status label comes back through the status
// reference, so that later refreshes can rewrite it.
Button& GetBenYuanPanel::AddRow(float y, const std::string& name, const std::string& title,
                                const std::string& reward, Text*& status, const std::string& statusName,
                                const std::string& statusText) {
    Node& frame = *Root().Find("Frame");
    Node& row = ui::Box(frame, name + "Row", {0, y}, {560, 140});
    row.Add<Image>(Picture{Shape::RoundRect, palette::kPanelLight, Color::Rgb(0x6d5a2a), ""});
    ui::Picture(row, "Icon", {-220, 0}, {90, 90}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""});
    Text& titleTxt = ui::Label(row, "TitleTxt", {-40, -32}, {250, 44}, title, 30, palette::kGoldPale);
    titleTxt.SetAlign(TextAlign::Left);
    Text& rewardTxt = ui::Label(row, "RewardTxt", {-40, 6}, {250, 36}, reward, 24, palette::kJade);
    rewardTxt.SetAlign(TextAlign::Left);
    Text& statusLabel = ui::Label(row, statusName, {-40, 42}, {250, 32}, statusText, 24, palette::kTextDim);
    statusLabel.SetAlign(TextAlign::Left);
    status = &statusLabel;
    return ui::TextButton(row, name, {200, 0}, {150, 70}, "领取", 30);
}

// Without the main screen's button no dot is made, and Tick copes with the null. The test of
// outRedImg keeps a repeated call from adding a second dot.
void GetBenYuanPanel::OnCreated() {
    // The red dot sits on the main screen's rewards button, which the main screen builds.
    if (outRedImg || !MainPanel::instance || !MainPanel::instance->getBenYuanBtn) return;
    Node& holder = MainPanel::instance->getBenYuanBtn->GetNode();
    // Places the dot 12 units in from the top right corner, y growing downwards: on a 100 by 80
    // button it sits at (38, -28).
    outRedImg = &ui::Picture(holder, "outRedImg", {holder.size.x / 2 - 12, -holder.size.y / 2 + 12}, {26, 26},
                             Picture{Shape::Disc, Color::Rgb(0xff3b30), Color::Rgb(0xffd0c8), ""})
                     .GetNode();
    outRedImg->SetActive(false);
}

void GetBenYuanPanel::Tick(float dt) {
    if (!LoginGGData::instance->loaded) return;
    if (!inited_) Init();  // once a run, as soon as the daily record is read
    RefreshCounters();
    // Has to precede the red dot, which reads the interactable flags set here.
    JudgeIsThreeGG(dt);
    if (outRedImg) {
        // The video gift is left out on purpose of the dot's condition: it alone does not light
        // it.
        const bool any = timeGetBtn->interactable || loginGetBtn->interactable || lookGGNumGetBtn->interactable;
        if (outRedImg->ActiveSelf() != any) outRedImg->SetActive(any);
    }
}

void GetBenYuanPanel::Init() {
    inited_ = true;
    // Comes before the check below, so the video button is judged by the count the reset leaves
    // behind.
    LoginGGData::instance->DailyReset();
    // The per-frame step only ever closes the video gift; a new day opens it again.
    if (LoginGGData::instance->logindata.lookGGgetNum < kVideoGiftsPerDay) SetButton(*getGGBenyuanBtn, *GGbtnImg, true);
}

void GetBenYuanPanel::RefreshCounters() {
    const LoginData& d = LoginGGData::instance->logindata;
    // Rebuilt only when a count changes.
    if (d.lookGGgetNum != shownVideos_) {
        shownVideos_ = d.lookGGgetNum;
        // The 30 is written into the text and does not follow kVideoGiftsPerDay by itself; change
        // both together.
        todoyGGNumTxt->SetText("今日已领取" + std::to_string(d.lookGGgetNum) + "/30次");
    }
    if (d.todayLookGGNum != shownWatched_) {
        shownWatched_ = d.todayLookGGNum;
        lookGGNumTxt->SetText("今日观看" + std::to_string(d.todayLookGGNum) + "/3个视频");
    }
}

// Recomputes availability from the record on every tick, so the handlers need not update most
// buttons themselves. For the timed gift the order of the tests matters, as a later one overrides
// an earlier one.
void GetBenYuanPanel::JudgeIsThreeGG(float dt) {
    LoginData& d = LoginGGData::instance->logindata;
    // The three-video bonus.
    if (d.isLookGGget || d.todayLookGGNum < 3) {
        SetButton(*lookGGNumGetBtn, *GGNumbtnImg, false);
    } else {
        // Videos beyond three are not banked towards the bonus: a count of 4 goes back to 3 while
        // the bonus is unclaimed.
        d.todayLookGGNum = 3;
        SetButton(*lookGGNumGetBtn, *GGNumbtnImg, true);
    }
    // The login gift.
    SetButton(*loginGetBtn, *loginbtnImg, d.todayLogin <= 0);
    // The timed gift: a whole-second countdown while it cools down.
    if (d.isTimeOver && d.GGtimer > 0) {
        SetButton(*timeGetBtn, *timebtnImg, false);
        timer += dt;
        if (timer >= timerInterval) {
            // Any excess over the interval is dropped, so even a very long frame takes off a
            // single second.
            timer = 0;
            --d.GGtimer;
            if (d.GGtimer > 0 && d.GGtimerNum <= 9) timeoverTxt->SetText(UpdateTime(d.GGtimer) + "后可再次领取");
        }
    }
    // A separate test rather than an else, so the call that counts GGtimer from 1 to 0 also
    // reopens the button at once.
    if (d.GGtimer <= 0) {
        d.isTimeOver = false;
        d.GGtimer = 0;
        SetButton(*timeGetBtn, *timebtnImg, true);
        if (d.GGtimerNum <= 9) timeoverTxt->SetText(kTimedReady);
    }
    // Must stay last: once ten gifts are taken, it closes the button that an expired cooldown has
    // just opened.
    if (d.GGtimerNum > 9) {
        SetButton(*timeGetBtn, *timebtnImg, false);
        timeoverTxt->SetText(kTimedDone);
    }
    // The video gift closes for the day at 30.
    if (d.lookGGgetNum >= kVideoGiftsPerDay) SetButton(*getGGBenyuanBtn, *GGbtnImg, false);
}

// Sets the flag and the picture together, so a button never looks claimable while it is closed.
void GetBenYuanPanel::SetButton(Button& button, Image& image, bool available) {
    button.interactable = available;
    image.picture = btnSp[available ? 0 : 1];
}

void GetBenYuanPanel::GetGGBenyuanBtn() {
    LoginData& d = LoginGGData::instance->logindata;
    // The handler checks the limit itself, since the button is closed only by the next tick after
    // the last gift.
    if (d.lookGGgetNum >= kVideoGiftsPerDay) return;
    AudioManager::instance->PlayAudio(AudioManager::kCoin);
    UIManagers::instance->purse.Earn(Currency::BenYuan, 40);
    UIManagers::instance->TipShow("恭喜获得40个本源");
    // One video counts twice: towards the daily limit and towards the three-video bonus.
    ++d.lookGGgetNum;
    ++d.todayLookGGNum;
}

void GetBenYuanPanel::TimeOverBtn() {
    LoginData& d = LoginGGData::instance->logindata;
    if ((d.isTimeOver && d.GGtimer > 0) || d.GGtimerNum >= kTimedGiftsPerDay) return;
    AudioManager::instance->PlayAudio(AudioManager::kCoin);
    UIManagers::instance->purse.Earn(Currency::BenYuan, 5);
    UIManagers::instance->TipShow("恭喜获得5个本源");
    ++d.GGtimerNum;
    // The countdown runs only while GGtimer is positive and isTimeOver is set, so both are written
    // together. On the tenth gift GGtimerNum becomes 10, and the button then stays closed after
    // the cooldown too.
    d.GGtimer = kTimedCooldown;
    d.isTimeOver = true;
}

void GetBenYuanPanel::LoginGetBtn() {
    LoginData& d = LoginGGData::instance->logindata;
    if (d.todayLogin > 0) return;
    AudioManager::instance->PlayAudio(AudioManager::kCoin);
    UIManagers::instance->purse.Earn(Currency::BenYuan, 30);
    UIManagers::instance->TipShow("恭喜获得30个本源");
    ++d.todayLogin;
}

void GetBenYuanPanel::LookGGNumBtn() {
    LoginData& d = LoginGGData::instance->logindata;
    // Claiming does not lower the watched count, so isLookGGget is what stops a second payment.
    if (d.todayLookGGNum <= 2 || d.isLookGGget) return;
    AudioManager::instance->PlayAudio(AudioManager::kCoin);
    UIManagers::instance->purse.Earn(Currency::BenYuan, 15);
    UIManagers::instance->TipShow("恭喜获得15个本源");
    d.isLookGGget = true;
    SetButton(*lookGGNumGetBtn, *GGNumbtnImg, false);
}

void GetBenYuanPanel::OnHide() {
    Hide();
    // The claim handlers make no save call of their own; this one covers whatever was claimed
    // while the popup was open.
    ctx_.SaveAll();
}

std::string GetBenYuanPanel::UpdateTime(int inputTime) { return UIManagers::UpdateTime(inputTime); }

}  // namespace td
