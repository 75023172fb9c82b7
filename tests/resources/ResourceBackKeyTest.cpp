// The back key on the resource screens: each closes through its own close path, saving where that path saves.
#include <gtest/gtest.h>

#include "app/GameWorld.h"
#include "engine/InputEvent.h"
#include "engine/Scene.h"
#include "resources/ResourceFixture.h"

namespace td::test {
namespace {

class ResourceBackKeyTest : public ResourceFixture {
protected:
    void PressBack() {
        // The key waits in the queue until a frame handles input, so the frame belongs to the
        // press.
        game().GetScene().Queue({InputKind::Key, {}, kKeyBack});
        Frame();
    }
};

TEST_F(ResourceBackKeyTest, EveryResourceScreenClosesThroughItsOwnClosePath) {
    struct Case {
        const char* screen;
        bool saves;
    };
    const Case cases[] = {
        {"MingZhongPanel", true},     {"TianCaiPanel", true},      {"ZhiBaoPanel", true},
        {"DiBaoPanel", false},        {"DongTianPanel", false},    {"CiYuPanel", false},
        {"DiBaoSucceedPanel", false}, {"KaiPiSucceedPanel", false}, {"GetQiwuPanel", false},
        {"ShangCiChoosePanel", false},
    };
    std::int64_t mark = 515151;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        Screen* screen = game().World().FindScreen(c.screen);
        ASSERT_NE(screen, nullptr);
        screen->Show();
        Frame();
        // A new amount for each screen, set after Show, so a match in AllDate.json can come only
        // from a save made by this close and not from an earlier round.
        Ui().purse.Set(Currency::LingQi, ++mark);
        PressBack();
        EXPECT_FALSE(screen->IsShown());
        // The amount is stored as quoted text; the closing quote keeps a longer number that merely
        // starts with the mark from matching.
        const bool saved = dir.Read("AllDate.json").find("\"LingQi\":\"" + std::to_string(mark) + "\"") !=
                           std::string::npos;
        EXPECT_EQ(saved, c.saves);
    }
}

}  // namespace
}  // namespace td::test
