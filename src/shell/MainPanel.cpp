#include "shell/MainPanel.h"

#include <algorithm>
#include <string>

#include "effects/CilckUi.h"
#include "engine/Button.h"
#include "engine/Effect.h"
#include "engine/Image.h"
#include "engine/Random.h"
#include "engine/Text.h"
#include "resources/CloneManager.h"
#include "shell/AudioManager.h"
#include "shell/Palette.h"
#include "shell/RedImgManager.h"
#include "shell/TongJiData.h"
#include "shell/UIManagers.h"
#include "shell/UiBuilder.h"
#include "state/AllData.h"
#include "state/JsonManager.h"
#include "state/LoginGGData.h"

namespace td {
namespace {

// One value of the top bar: an emblem, a caption and the value label.
struct TopBarSlot {
    const char* name;
    const char* caption;
    Vec2 position;
    Picture emblem;
};

Text& AddSlot(Node& bar, const TopBarSlot& slot) {
    Node& box = ui::Box(bar, std::string(slot.name) + "Box", slot.position, {220, 64});
    box.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x6d5a2a), ""});
    ui::Picture(box, "Emblem", {-82, 0}, {48, 48}, slot.emblem);
    // The caption sits over the value, both starting at the same left edge; 22 px stays readable on a small phone.
    Text& caption = ui::Label(box, "Caption", {34, -15}, {150, 26}, slot.caption, 22, palette::kTextDim);
    caption.SetAlign(TextAlign::Left);
    Text& value = ui::Label(box, slot.name, {34, 11}, {150, 38}, "0", 30, palette::kGoldPale);
    value.SetAlign(TextAlign::Left);
    return value;
}

// The second row of the top bar: a fingertip (96) below the first, so the values' touch areas meet without
// overlapping (each value opens its explanation).
constexpr float kTopBarRow2 = -42 + 96;

constexpr Color kFace = Color::Rgb(0x18224f);
constexpr Color kLabelBack = Color::Rgb(0x070c24, 200);

// A square tile of the button rows: a face, an emblem and its name.
Button& Tile(Node& parent, const std::string& name, Vec2 position, const std::string& label, const Picture& emblem) {
    Node& n = ui::Box(parent, name, position, {116, 108});
    n.raycastTarget = true;
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x222d66), palette::kGold, ""});
    ui::Picture(n, "Emblem", {0, -16}, {58, 58}, emblem);
    ui::Label(n, "Text", {0, 32}, {112, 32}, label, 24, palette::kGoldPale);
    return n.Add<Button>();
}

// A round button of the side columns: a disc face with the emblem, the name on a dark plate under it.
Button& RoundButton(Node& parent, const std::string& name, Vec2 position, const std::string& label,
                    const Picture& emblem) {
    Node& n = ui::Box(parent, name, position, {108, 124});
    n.raycastTarget = true;
    ui::Picture(n, "Face", {0, -14}, {86, 86}, Picture{Shape::Disc, kFace, palette::kGold, ""});
    ui::Picture(n, "Emblem", {0, -14}, {56, 56}, emblem);
    Node& plate = ui::Box(n, "Plate", {0, 44}, {104, 30});
    plate.Add<Image>(Picture{Shape::RoundRect, kLabelBack, Color::Rgb(0x6d5a2a), ""});
    ui::Label(plate, "Text", {0, 0}, {104, 30}, label, 23, palette::kGoldPale);
    return n.Add<Button>();
}

// A small red dot in a button's corner that says "something is waiting here".
Node& RedDot(Node& button, const std::string& name, Vec2 position) {
    Node& dot = ui::Box(button, name, position, {24, 24});
    dot.Add<Image>(Picture{Shape::Disc, palette::kCrimson, Color::Rgb(0xffd0c8), ""});
    dot.SetActive(false);
    return dot;
}

// A countdown over a button's face: a dark disc with the time on it, hidden until a countdown runs.
Text& FaceCountdown(Node& button, const std::string& name) {
    Node& n = ui::Box(button, name, {0, -14}, {86, 86});
    n.Add<Image>(Picture{Shape::Disc, Color::Rgb(0x05081a, 190), Color::Rgb(0x05081a, 0), ""});
    Text& t = n.Add<Text>("", 22, palette::kText);
    n.SetActive(false);
    return t;
}

// The disc face of a round button (and of the breed button).
Node& FaceOf(Button& button) { return *button.GetNode().Find("Face"); }

std::size_t SiblingIndex(const Node& node) {
    const auto& siblings = node.Parent()->Children();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == &node) return i;
    return siblings.size();
}

// A guide highlight: a pulsing gold line hugging `around` (the button itself, or the disc face of a round one),
// ripples inside it and (where there is room) a "点击" sign. Keeping within a few units of what it rings, it stays on
// the screen and off the neighbours' labels even on a button at the screen's edge. It goes beneath a round button's
// name plate, so the button's own name stays readable. Where a pulse would reach a neighbour it stays still.
Node& GuideMark(Node& button, Node& around, Tweens& tweens, const std::string& name, const char* hint = nullptr,
                Vec2 hintAt = {}, bool pulses = true) {
    constexpr float kMargin = 4;
    const bool round = &around != &button;
    const Vec2 size{around.size.x + 2 * kMargin, around.size.y + 2 * kMargin};
    const Vec2 at = round ? Vec2{around.position.x, around.position.y} : Vec2{};
    Node& mark = ui::Box(button, name, at, size);
    const Shape line = round ? Shape::Ring : Shape::Outline;
    ui::Picture(mark, "Ring", {0, 0}, size, Picture{line, palette::kGold, palette::kGoldPale, ""});
    Node& ripple = ui::Box(mark, "Ripple", {0, 0}, size);
    Effect& fx = ripple.Add<Effect>(EffectStyle::Ripple, palette::kGoldPale, 1.6f);
    fx.loop = true;
    fx.Play();
    if (hint) {
        Node& sign = ui::Box(mark, "Hint", hintAt, {100, 40});
        sign.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0xb8862a), palette::kGoldPale, ""});
        ui::Label(sign, "Text", {0, 0}, {100, 40}, hint, 22, Color::Rgb(0x2a1a06));
    }
    if (Node* plate = button.Find("Plate")) mark.SetSiblingIndex(SiblingIndex(*plate));
    if (pulses) CilckUi::Attach(mark, tweens);
    mark.SetActive(false);
    return mark;
}

Picture Emblem(Shape shape, std::uint32_t fill, std::uint32_t accent, const char* glyph = "") {
    return Picture{shape, Color::Rgb(fill), Color::Rgb(accent), glyph};
}

}  // namespace

MainPanel::MainPanel(GameContext& ctx, Node& parent) :
    Panel(ctx, parent, "MainPanel") {
    BuildTopBar();
    BuildColumns();
    BuildWorldRefresh();
    BuildDock();
    WireButtons();
    BuildGoal();
}

void MainPanel::BuildGoal() {
    // A tap on the goal taps the button of the screen that leads there, so it opens as that button opens it.
    goal.Build(Root(), [this](PanelId id) {
        const struct {
            PanelId id;
            Button* button;
        } kButtons[] = {{PanelId::YunYu, yunYuBtn}, {PanelId::ShiJie, shiJieBtn}, {PanelId::TianCai, tianCaiBtn},
                        {PanelId::KaiTian, kaiTianBtn}};
        for (const auto& b : kButtons) {
            if (b.id != id) continue;
            if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
            if (!b.button->Click())
                if (std::string why = b.button->Refusal(); !why.empty()) UIManagers::instance->TipShow(why);
        }
    });
}

void MainPanel::OnCreated() {
    if (RedImgManager* guide = RedImgManager::instance) guide->mainBtns = GuideOrder();
}

void MainPanel::BuildTopBar() {
    Node& bar = ui::Box(Root(), "TopBar", {0, -kLayoutHeight / 2 + 90}, {kLayoutWidth, 180});
    bar.anchor = Anchor::Top;
    bar.raycastTarget = true;
    bar.Add<Image>(Picture{Shape::Rect, Color::Rgb(0x070d26, 230), palette::kGold, ""});
    const TopBarSlot slots[] = {
        {"lingQiTxt", "灵气", {-232, -42}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), ""}},
        {"zhanLiTxt", "战力", {0, -42}, Picture{Shape::Star, palette::kCrimson, Color::Rgb(0xffb0a0), ""}},
        {"benYuanTxt", "本源", {232, -42}, Picture{Shape::Gem, palette::kGold, palette::kGoldPale, ""}},
        {"shiJieYiZhiTxt", "世界意志", {-232, kTopBarRow2}, Picture{Shape::Disc, palette::kJade, Color::Rgb(0xc8ffe8), "意"}},
    };
    lingQiTxt = &AddSlot(bar, slots[0]);
    zhanLiTxt = &AddSlot(bar, slots[1]);
    benYuanTxt = &AddSlot(bar, slots[2]);
    shiJieYiZhiTxt = &AddSlot(bar, slots[3]);

    // The calamity gauge: a bar with its percentage.
    Node& gauge = ui::Box(bar, "LiangJieBox", {116, kTopBarRow2}, {448, 64});
    gauge.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0a1230, 200), Color::Rgb(0x6d5a2a), ""});
    ui::Label(gauge, "Caption", {-170, 0}, {90, 40}, "劫数", 24, palette::kTextDim);
    ui::Picture(gauge, "GaugeBack", {10, 0}, {240, 22}, Picture{Shape::RoundRect, Color::Rgb(0x22183a), palette::kCrimson, ""});
    gaugeFill_ = &ui::Picture(gauge, "GaugeFill", {10, 0}, {236, 16},
                              Picture{Shape::RoundRect, palette::kCrimson, Color::Rgb(0xff9a6a), ""});
    gaugeFill_->fillMethod = FillMethod::Horizontal;
    gaugeFill_->fillAmount = 0;
    liangJieTxt = &ui::Label(gauge, "liangJieTxt", {172, 0}, {100, 40}, "0%", 28, palette::kGoldPale);
}

void MainPanel::BuildColumns() {
    // Left column: the world's happenings; its two lower places are the slots of the buttons revealed later.
    constexpr float kLeft = -296, kRight = 296;
    constexpr float kRows[] = {-382, -254, -126, 2, 130, 258};
    // The slots hold their buttons at 1.2 times the size, so they sit a little further apart and off the edge.
    constexpr Vec2 kKaiTianSlot{-288, 22}, kRenwuSlot{-288, 180};
    Node& root = Root();
    ranDomEventBtn = &RoundButton(root, "ranDomEventBtn", {kLeft, kRows[0]}, "天机事件",
                                  Emblem(Shape::Zigzag, 0xffd24a, 0x9fd0ff));
    randomRedImg = &RedDot(ranDomEventBtn->GetNode(), "randomRedImg", {34, -50});
    guanzuBtn = &RoundButton(root, "guanzuBtn", {kLeft, kRows[1]}, "关注", Emblem(Shape::Disc, 0xc8485e, 0xffc0c8, "注"));
    haoyouBtn = &RoundButton(root, "haoyouBtn", {kLeft, kRows[2]}, "好友", Emblem(Shape::Disc, 0x2f8fc8, 0xc0e8ff, "友"));
    kaitBtnPos = &ui::Box(root, "kaitBtnPos", kKaiTianSlot, {108, 124});
    renwuPos = &ui::Box(root, "renwuPos", kRenwuSlot, {108, 124});

    // Right column: the settings, rewards, rankings and the two games.
    setBtn = &RoundButton(root, "setBtn", {kRight, kRows[0]}, "设置", Emblem(Shape::Disc, 0x55658f, 0xe0e6ff, "设"));
    getBenYuanBtn = &RoundButton(root, "getBenYuanBtn", {kRight, kRows[1]}, "本源福利",
                                 Emblem(Shape::Gem, 0xe05a6a, 0xffd0d8));
    lingqiBFbtn = &RoundButton(root, "lingqiBFbtn", {kRight, kRows[2]}, "灵气爆发",
                               Emblem(Shape::Orb, 0x5ab4ff, 0xe0f4ff));
    CilckUi::Attach(*lingqiBFbtn->GetNode().Find("Emblem"), ctx_.tweens);
    ranking = &RoundButton(root, "ranking", {kRight, kRows[3]}, "排行榜", Emblem(Shape::Star, 0xf4c542, 0xfff0b0));
    game2Btn = &RoundButton(root, "game2Btn", {kRight, kRows[4]}, "五灵阵", Emblem(Shape::Ring, 0x4fd6a8, 0xc8ffe8));
    wulingTimeTxt = &FaceCountdown(game2Btn->GetNode(), "wulingTimeTxt");
    game1Btn = &RoundButton(root, "game1Btn", {kRight, kRows[5]}, "秘境", Emblem(Shape::Disc, 0x6a48c0, 0xd8c8ff, "秘"));

    // Hidden until revealed; they then fly into their slots (or sit there at once after a restart).
    kaiTianBtn = &RoundButton(root, "kaiTianBtn", {0, -120}, "开天之战", Emblem(Shape::Star, 0xe0524a, 0xffd27a));
    timeoverTxt = &FaceCountdown(kaiTianBtn->GetNode(), "timeoverTxt");
    kaiTianBtn->GetNode().SetActive(false);
    renwuBtn = &RoundButton(root, "renwuBtn", {0, -120}, "天魔任务", Emblem(Shape::Disc, 0x8e2430, 0xff9a8a, "魔"));
    renWuRedImg = &RedDot(renwuBtn->GetNode(), "renWuRedImg", {34, -50});
    Node& taskTime = ui::Box(renwuBtn->GetNode(), "TimeBg", {0, 76}, {84, 26});
    taskTime.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x3a0c14, 220), palette::kCrimson, ""});
    rwTimerShowTxt = &ui::Label(taskTime, "rwTimerShowTxt", {0, 0}, {84, 26}, "03:00", 22, Color::Rgb(0xffd0c8));
    renwuBtn->GetNode().SetActive(false);

    ssfx4 = &GuideMark(ranDomEventBtn->GetNode(), FaceOf(*ranDomEventBtn), ctx_.tweens, "ssfx4", "◀点击", {122, 0});
    // Under the task button (below its countdown): to its right runs the goal line.
    ssfx6 = &GuideMark(renwuBtn->GetNode(), FaceOf(*renwuBtn), ctx_.tweens, "ssfx6", "点击▲", {0, 128});
}

void MainPanel::BuildWorldRefresh() {
    // The world refresh: a wide button above the rows, with its price, its charges and the next charge's time.
    Node& n = ui::Box(Root(), "ciYuanBtn", {0, 316}, {270, 76});
    n.anchor = Anchor::Bottom;  // just above the dock
    n.raycastTarget = true;
    n.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x2a1d5c), palette::kGold, ""});
    ui::Picture(n, "Emblem", {-102, 0}, {56, 56}, Emblem(Shape::Spiral, 0x7a5cff, 0xd8c8ff));
    ui::Label(n, "Text", {14, -14}, {170, 34}, "刷新天地", 28, palette::kGoldPale);
    Node& price = ui::Box(n, "Price", {14, 18}, {170, 28});
    ui::Picture(price, "Icon", {-52, 0}, {22, 22}, Picture{Shape::Orb, palette::kAzure, Color::Rgb(0xbfe6ff), ""});
    lingqiCostTxt = &ui::Label(price, "lingqiCostTxt", {12, 0}, {110, 28}, "500", 22, Color::Rgb(0xbfe6ff));
    ciYuanBtn = &n.Add<Button>();

    Node& badge = ui::Box(n, "numImg", {124, -30}, {44, 44});
    badge.Add<Image>(Picture{Shape::Disc, palette::kCrimson, palette::kGoldPale, ""});
    ciyuanNumTxt = &ui::Label(badge, "ciyuanNumTxt", {0, 0}, {44, 44}, "3", 24, palette::kText);
    numImg = &badge;
    Node& free = ui::Box(n, "GGImg", {118, -30}, {72, 32});
    free.Add<Image>(Picture{Shape::RoundRect, palette::kJade, Color::Rgb(0xc8ffe8), ""});
    ui::Label(free, "Text", {0, 0}, {72, 32}, "免费", 22, Color::Rgb(0x06281c));
    free.SetActive(false);
    GGImg = &free;

    Node& timer = ui::Box(n, "ciyuanTimeTxt", {0, -58}, {150, 30});
    timer.Add<Image>(Picture{Shape::RoundRect, kLabelBack, Color::Rgb(0x6d5a2a), ""});
    ciyuanTimeTxt = &timer.Add<Text>("", 22, palette::kTextDim);
    timer.SetActive(false);

    ssfx5 = &GuideMark(n, n, ctx_.tweens, "ssfx5", "点击▼", {0, -84});
}

void MainPanel::BuildDock() {
    // The button rows: four screens each side of the breed button.
    Node& dock = ui::Box(Root(), "Dock", {0, 505}, {kLayoutWidth, 270});
    dock.anchor = Anchor::Bottom;
    dock.raycastTarget = true;
    dock.Add<Image>(Picture{Shape::Panel, Color::Rgb(0x0d1436, 240), palette::kGold, ""});
    constexpr float kTop = -58, kBottom = 62, kOuter = 288, kInner = 164;
    shengLingBtn = &Tile(dock, "shengLingBtn", {-kOuter, kTop}, "生灵", Emblem(Shape::Disc, 0x2fae86, 0xf2c55c, "灵"));
    shiJieBtn = &Tile(dock, "shiJieBtn", {-kInner, kTop}, "世界", Emblem(Shape::Planet, 0x3f86e0, 0xf2c55c));
    tianCaiBtn = &Tile(dock, "tianCaiBtn", {-kOuter, kBottom}, "天材", Emblem(Shape::Orb, 0xf09a30, 0xffe0a0));
    mingZhongBtn = &Tile(dock, "mingZhongBtn", {-kInner, kBottom}, "命种", Emblem(Shape::Orb, 0x54d88a, 0xe0ffe8));
    zhiBaoBtn = &Tile(dock, "zhiBaoBtn", {kInner, kTop}, "至宝", Emblem(Shape::Gem, 0xf0c24a, 0xfff0b0));
    faZeBtn = &Tile(dock, "faZeBtn", {kOuter, kTop}, "法则", Emblem(Shape::Ring, 0x9a6cff, 0xe0d0ff));
    diBaoBtn = &Tile(dock, "diBaoBtn", {kInner, kBottom}, "地宝", Emblem(Shape::Gem, 0xd0603c, 0xffc890));
    dongTianBtn = &Tile(dock, "dongTianBtn", {kOuter, kBottom}, "洞天", Emblem(Shape::Spiral, 0x38b7c8, 0xc8f4ff));

    // The two guide highlights of the rows: no room for a sign here, the ring and its ripples say enough.
    ssfx3 = &GuideMark(tianCaiBtn->GetNode(), tianCaiBtn->GetNode(), ctx_.tweens, "ssfx3");

    // Seeds held, on the seed button's corner.
    Node& seeds = ui::Box(mingZhongBtn->GetNode(), "SeedBadge", {34, -36}, {44, 28});
    seeds.Add<Image>(Picture{Shape::RoundRect, Color::Rgb(0x0f4a30), palette::kJade, ""});
    mingzhongNumTxt = &ui::Label(seeds, "mingzhongNumTxt", {0, 0}, {44, 28}, "0", 22, Color::Rgb(0xc8ffe8));

    // The breed button: large and raised in the middle of the rows, with the price of the next breeding.
    Node& yunYu = ui::Box(dock, "yunYuBtn", {0, -8}, {196, 196});
    yunYu.raycastTarget = true;
    Node& halo = ui::Box(yunYu, "Halo", {0, 0}, {214, 214});
    halo.Add<Image>(Picture{Shape::Ring, Color::Rgb(0xe8c15a, 150), palette::kGoldPale, ""});
    CilckUi::Attach(halo, ctx_.tweens);
    ui::Picture(yunYu, "Face", {0, 0}, {188, 188}, Picture{Shape::Disc, Color::Rgb(0x3b1f66), palette::kGold, ""});
    ui::Picture(yunYu, "Emblem", {0, -34}, {96, 96}, Picture{Shape::Orb, Color::Rgb(0xff9ec0), Color::Rgb(0xffe9a8), ""});
    ui::Label(yunYu, "Text", {0, 30}, {170, 44}, "孕育", 38, palette::kGoldPale);
    yunYuCostTxt = &ui::Label(yunYu, "yunYuCostTxt", {0, 64}, {160, 28}, "1000灵气", 22, Color::Rgb(0xbfe6ff));
    yunYuBtn = &yunYu.Add<Button>();

    // The breed button's halo pulses already; a pulsing ring would reach the seed count beside it.
    ssfx2 = &GuideMark(yunYu, FaceOf(*yunYuBtn), ctx_.tweens, "ssfx2", nullptr, {}, false);
}

void MainPanel::WireButtons() {
    struct Opening {
        Button* button;
        PanelId id;
    };
    // Each of these opens its screen and stirs the calamity gauge.
    const Opening stirring[] = {
        {lingqiBFbtn, PanelId::LingQiBaoFa}, {kaiTianBtn, PanelId::KaiTian},       {ranking, PanelId::Ranking},
        {setBtn, PanelId::Set},              {getBenYuanBtn, PanelId::GetBenYuan}, {diBaoBtn, PanelId::DiBao},
        {mingZhongBtn, PanelId::MingZhong},  {faZeBtn, PanelId::FaZhe},            {zhiBaoBtn, PanelId::ZhiBao},
        {dongTianBtn, PanelId::DongTian},    {shiJieBtn, PanelId::ShiJie},         {shengLingBtn, PanelId::ShengLing},
    };
    for (const Opening& o : stirring) {
        ShowPanel(*o.button, o.id);
        o.button->AddListener([this] { StirLiangJie(); });
    }
    tianCaiBtn->AddListener([this] { TianCaiBtn(); });
    ranDomEventBtn->AddListener([this] { RanDomEventBtn(); });
    ciYuanBtn->AddListener([this] { CiYuanBtn(); });
    yunYuBtn->AddListener([this] { YunYuBtn(); });
    renwuBtn->AddListener([this] { RenwuBtn(); });
    game2Btn->AddListener([this] { Game2Btn(); });
    // Following, friends and the secret realm open in a later version; a tap says so rather than nothing.
    for (Button* later : {guanzuBtn, haoyouBtn, game1Btn})
        later->AddListener([] {
            if (AudioManager::instance) AudioManager::instance->PlayAudio(AudioManager::kTap);
            UIManagers::instance->TipShow(kOpensLaterTip);
        });
}

std::vector<Button*> MainPanel::GuideOrder() const {
    // The guide points at 0 breeding, 1 materials, 3 world refresh (the first run, in that order), 2 events
    // (the first event) and 4 the task (the first invasion); every other function button follows, so the guide
    // locks them too.
    return {yunYuBtn,      tianCaiBtn, ranDomEventBtn, ciYuanBtn,    renwuBtn,  shengLingBtn, shiJieBtn,
            mingZhongBtn,  zhiBaoBtn,  faZeBtn,        diBaoBtn,     dongTianBtn, kaiTianBtn, guanzuBtn,
            haoyouBtn,     game1Btn,   setBtn,         getBenYuanBtn, lingqiBFbtn, ranking,   game2Btn};
}

void MainPanel::SetMap(Node& bgPos, Node& world, Text* worldName) {
    mapBgPos = &bgPos;
    worldNameTxt = worldName;
    // The refresh burst plays over the world; it is a child of the world so clearing the map leaves it alone.
    Node& fx = ui::Box(world, "ciyuanFx", {0, 0}, {760, 760});
    ciyuanFx = &fx.Add<Effect>(EffectStyle::Burst, palette::kGoldPale, 1.2f);
    fx.SetActive(false);
}

void MainPanel::OnFirstShown() {
    const LoginData& login = LoginGGData::instance->logindata;
    auto seat = [](Node& button, Node& slot) {
        button.SetParent(slot);
        button.position = {0, 0, 0};
        button.scale = {1.2f, 1.2f, 1};
        button.SetActive(true);
    };
    if (login.isOpenKaiTian) seat(kaiTianBtn->GetNode(), *kaitBtnPos);
    if (login.isOpenRw) seat(renwuBtn->GetNode(), *renwuPos);
    // The guide's opening step waits for the main screen, by when the daily record has been read.
    if (RedImgManager::instance) RedImgManager::instance->ShowSS();
}

void MainPanel::ShowPanel(Button& btn, PanelId id) {
    btn.AddListener([this, id] { OpenPanel(id); });
}

void MainPanel::AttachPanel(PanelId id, Screen& screen) {
    if (id == PanelId::RenWu) renwuPanel = &screen;
    else if (id == PanelId::Game2) game2Panel = &screen;
    else panelList[Index(id)] = &screen;
}

Screen* MainPanel::PanelOf(PanelId id) const {
    if (id == PanelId::RenWu) return renwuPanel;
    if (id == PanelId::Game2) return game2Panel;
    return panelList[Index(id)];
}

void MainPanel::OpenPanel(PanelId id) {
    if (Screen* screen = PanelOf(id)) screen->Show();
}

void MainPanel::StirLiangJie() {
    UIManagers& ui = *UIManagers::instance;
    ui.liangJie += static_cast<float>(ctx_.random.Range(2, 9)) / 10;
    if (ui.liangJie >= 100) ui.liangJie = 100;
}

void MainPanel::YunYuBtn() {
    UIManagers& ui = *UIManagers::instance;
    LoginData& login = LoginGGData::instance->logindata;
    if (!ui.purse.Spend(Currency::LingQi, login.yunYULingQiCost)) {
        ui.TipShow("灵气不足");
    } else {
        if (Screen* breeding = PanelOf(PanelId::YunYu)) {
            if (Node* line = breeding->Root().Find("costLingQiTxt"))
                if (auto* text = line->Get<Text>())
                    text->SetText(UIManagers::ExchangeReturnWan(ui.lingQi, 0, 0, 0) + "/" +
                                  UIManagers::ExchangeReturnWan(login.yunYULingQiCost, 0, 0, 0));
        }
        OpenPanel(PanelId::YunYu);
        login.yunYULingQiCost += 1000;
        StirLiangJie();
        TongJiData::Add(&TongJi::yunYuNum);
    }
    if (login.frist == 0) ssfx2->SetActive(false);
}

void MainPanel::CiYuanBtn() {
    UIManagers& ui = *UIManagers::instance;
    LoginData& login = LoginGGData::instance->logindata;
    if (login.frist == 0) {
        ssfx5->SetActive(false);
        if (RedImgManager::instance) RedImgManager::instance->ShowAllBtn();
        ++login.frist;
    }
    if (login.ciyuanNum <= 0) {
        ++login.ciyuanNum;
        return;
    }
    if (!ui.purse.Spend(Currency::LingQi, login.lingqiCost)) {
        ui.TipShow("灵气不足");
        return;
    }
    // Everything still drifting on the map goes; the first two children (the world and its halo) stay. The
    // spawner clears its own collectibles, keeping their nodes for the next batch.
    if (CloneManager::instance && CloneManager::instance->pos == mapBgPos) {
        CloneManager::instance->ClearMap();
    } else if (mapBgPos) {
        for (std::size_t i = 2; i < mapBgPos->ChildCount(); ++i) mapBgPos->ChildAt(i)->Destroy();
    }
    if (ciyuanFx) {
        ciyuanFx->GetNode().SetActive(true);
        ciyuanFx->Play();
    }
    ui.b = true;
    --login.ciyuanNum;
    if (login.ciyuanTimer <= 0) login.ciyuanTimer = 180;
    login.lingqiTime = 120;
    if (login.lingqiCost > 10000) {
        login.lingqiCost = 10000;
    } else {
        login.lingqiCost += login.lingqiCost * 20 / 100;
    }
    if (CloneManager::instance) CloneManager::instance->CloneAllObj();
}

void MainPanel::RanDomEventBtn() {
    OpenPanel(PanelId::RandomEvent);
    LoginData& login = LoginGGData::instance->logindata;
    if (login.eventFrist == 0) {
        if (RedImgManager::instance) RedImgManager::instance->Done(ssfx4);
        ++login.eventFrist;
    }
}

void MainPanel::TianCaiBtn() {
    OpenPanel(PanelId::TianCai);
    if (LoginGGData::instance->logindata.frist == 0) ssfx3->SetActive(false);
}

void MainPanel::RenwuBtn() {
    LoginData& login = LoginGGData::instance->logindata;
    if (login.tianmoFrist == 0) {
        if (RedImgManager::instance) RedImgManager::instance->Done(ssfx6);
        ++login.tianmoFrist;
    }
    renWuRedImg->SetActive(false);
    OpenPanel(PanelId::RenWu);
}

void MainPanel::Game2Btn() {
    OpenPanel(PanelId::Game2);
}

void MainPanel::Tick(float) {
    ReFreshData();
    goal.Refresh();
    const LoginData& login = LoginGGData::instance->logindata;
    const bool noCharge = login.ciyuanNum <= 0;
    numImg->SetActive(!noCharge);
    GGImg->SetActive(noCharge);
    ciyuanNumTxt->SetText(std::to_string(login.ciyuanNum));
    if (CloneManager::instance) mingzhongNumTxt->SetText(std::to_string(CloneManager::instance->ownMingZhong.size()));
    lingqiCostTxt->SetText(std::to_string(login.lingqiCost));
    yunYuCostTxt->SetText(std::to_string(login.yunYULingQiCost) + "灵气");
    if (worldNameTxt && AllData::instance) worldNameTxt->SetText(AllData::instance->world);
}

void MainPanel::OnShown() {
    // The frame the loading bar hands over on is drawn before this screen's next tick: it shows the values already.
    Tick(0);
}

void MainPanel::ReFreshData() {
    // Until the player record is read the live values are only start values, and the total combat power waits for
    // the roster too: a label shows nothing rather than a number that is not the player's.
    const bool player = AllData::instance && AllData::instance->dataLoaded;
    const bool races = player && JsonManager::instance && JsonManager::instance->rosterLoaded;
    const UIManagers& ui = *UIManagers::instance;
    if (player) {
        UIManagers::ExchangeWan(*lingQiTxt, ui.lingQi, 0, 0, 0, "");
        UIManagers::ExchangeWan(*benYuanTxt, ui.benYuan, 0, 0, 0, "");
        UIManagers::ExchangePrecent(*liangJieTxt, ui.liangJie);
        shiJieYiZhiTxt->SetText(std::to_string(ui.wordsYiZhi));
    } else {
        for (Text* label : {lingQiTxt, benYuanTxt, liangJieTxt, shiJieYiZhiTxt}) label->SetText("");
    }
    if (races) {
        UIManagers::ExchangeWan(*zhanLiTxt, ui.zhanLi, 0, 0, 0, "");
    } else {
        zhanLiTxt->SetText("");
    }
    gaugeFill_->fillAmount = player ? std::clamp(ui.liangJie / 100.0f, 0.0f, 1.0f) : 0.0f;
}

}  // namespace td
