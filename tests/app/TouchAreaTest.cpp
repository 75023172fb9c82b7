// Every tappable widget of every screen answers a fingertip: a touch area of at least 96 x 96 layout units (48 CSS
// px on a phone 360 px wide) that answers taps all over, and no two touch areas of a screen overlapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/GameWorld.h"
#include "engine/Scene.h"
#include "engine/TouchArea.h"
#include "state/LoginGGData.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

// A screen as a player sees it: the class of the screen, and a tab tapped after opening it ("" for none). The
// main screen, every screen it opens, and the pop-ups other screens open; the invasion's announcement (it plays
// out) and a seed's card (a press anywhere closes it) have no buttons.
struct ScreenCase {
    const char* screen;
    const char* tab;
};

const ScreenCase kScreens[] = {
    {"MainPanel", ""},
    {"RandomEvent", ""},
    {"YunYuPanel", ""},
    {"YunYuPanel", "btn_0"},  // the pop-up of the card picked
    {"ShengLingPanel", ""},
    {"ShengLingPanel", "HumanPic_0"},  // a race's inspection
    {"ShiJiePanel", ""},
    {"ShiJiePanel", "lianHuaPanelBtn"},
    {"DongTianPanel", ""},
    {"DongTianPanel", "upLevelBtn"},
    {"ZhiBaoPanel", ""},
    {"ZhiBaoPanel", "qiYunBtn"},
    {"FaZhePanel", ""},
    {"MingZhongPanel", ""},
    {"DiBaoPanel", ""},
    {"TianCaiPanel", ""},
    {"TianCaiPanel", "lingZhiBtn"},
    {"TianCaiPanel", "shengHuoBtn"},
    {"GetBenYuanPanel", ""},
    {"SetPanel", ""},
    {"TongJiPanel", ""},
    {"ZiYuanPanel", ""},
    {"RankingPanel", ""},
    {"KaiTianPanel", ""},
    {"LingQiBaoFaPanel", ""},
    {"RenWuPanel", ""},
    {"Game2Panel", ""},
    {"OutOnlinePanel", ""},
    {"TianJiePanel", ""},
    {"TianMoFightPanel", ""},
    {"CiYuPanel", ""},
    {"DiBaoSucceedPanel", ""},
    {"ShangCiChoosePanel", ""},
    {"GetQiwuPanel", ""},
    {"KaiPiSucceedPanel", ""},
    {"OtherWorld", ""},
    {"SmileGame", ""},
    {"TanShuoPanel", ""},
};

bool Overlap(const Rect& a, const Rect& b) {
    constexpr float kTouching = 0.5f;  // sharing an edge is not overlapping
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > kTouching &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > kTouching;
}

// The area inside the layout: what lies beyond its edge cannot be touched.
Rect OnScreen(Rect r) {
    const float left = std::max(r.x, 0.0f), top = std::max(r.y, 0.0f);
    const float right = std::min(r.x + r.w, kLayoutWidth), bottom = std::min(r.y + r.h, kLayoutHeight);
    return {left, top, right - left, bottom - top};
}

bool Within(const Node& node, const Node& root) {
    for (const Node* n = &node; n; n = n->Parent())
        if (n == &root) return true;
    return false;
}

class TouchAreaTest : public GameFixture {
protected:
    // A returning player, with the tournament and the task revealed, so every main-screen button is there.
    void StartReturning() { StartReturningPlayer(true, true); }

    Screen& Open(const ScreenCase& c) {
        Screen* screen = game().World().FindScreen(c.screen);
        EXPECT_NE(screen, nullptr);
        if (std::string(c.screen) != "MainPanel") screen->Show();
        Frame(0.1f, 20);  // cards slide in, pop-ups finish their bounce
        if (*c.tab) Click(std::string(c.screen) + "/" + c.tab);
        Frame(0.1f, 5);
        return *screen;
    }

    // Whether taps at the area's corners and edge middles reach the widget.
    bool AnswersAllOver(const TouchArea& a) {
        const Rect r = OnScreen(a.rect);
        constexpr float kIn = 1;
        const float xs[] = {r.x + kIn, r.x + r.w / 2, r.x + r.w - kIn};
        const float ys[] = {r.y + kIn, r.y + r.h / 2, r.y + r.h - kIn};
        for (float x : xs)
            for (float y : ys)
                if (!Within(*game().GetScene().HitTest({x, y}), *a.node)) {
                    ADD_FAILURE() << a.node->Path() << " does not answer at " << x << "," << y << ": "
                                  << game().GetScene().HitTest({x, y})->Path() << " does";
                    return false;
                }
        return true;
    }
};

TEST_F(TouchAreaTest, EveryWidgetOfEveryScreenAnswersAFingertipWithoutOverlapping) {
    StartReturning();
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.tab);
        Screen& screen = Open(c);
        std::vector<TouchArea> areas = ReachableTouchAreas(game().GetScene());
        std::erase_if(areas, [&](const TouchArea& a) { return !Within(*a.node, screen.Root()); });
        EXPECT_GE(areas.size(), 1u) << "no widget to tap";
        for (const TouchArea& a : areas) {
            const Rect r = OnScreen(a.rect);
            EXPECT_GE(std::min(r.w, r.h), kMinTouchSide) << a.node->Path() << " answers in " << r.w << " x " << r.h;
            AnswersAllOver(a);
        }
        for (std::size_t i = 0; i < areas.size(); ++i)
            for (std::size_t j = i + 1; j < areas.size(); ++j)
                EXPECT_FALSE(Overlap(areas[i].rect, areas[j].rect))
                    << areas[i].node->Path() << " and " << areas[j].node->Path() << " overlap";
        if (std::string(c.screen) != "MainPanel") screen.Hide();
        Frame();
    }
}

}  // namespace
}  // namespace td::test
