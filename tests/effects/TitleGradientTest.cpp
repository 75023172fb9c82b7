// Every pop-up title of the game wears the title gradient, whichever subsystem built its screen.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "effects/ColorGradientText.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/GameFixture.h"

namespace td::test {
namespace {

class TitleGradientTest : public GameFixture {};

// Walks the tree depth first, a parent before its children. A node called "Title" that carries no
// Text is passed over, but its children are still searched.
void CollectTitles(Node& node, std::vector<Node*>& titles) {
    if (node.Name() == "Title" && node.Get<td::Text>()) titles.push_back(&node);
    for (const auto& child : node.Children()) CollectTitles(*child, titles);
}

TEST_F(TitleGradientTest, EveryTitleIsGraded) {
    Start();
    PassLoading();
    std::vector<Node*> titles;
    CollectTitles(game().GetScene().Root(), titles);
    // An empty list would pass the loop untested, so graded titles are counted and at least ten
    // demanded. EXPECT keeps the loop going, so one run names the path of each failing title.
    int graded = 0;
    for (Node* title : titles) {
        auto* effect = title->Get<ColorGradientText>();
        EXPECT_NE(effect, nullptr) << title->Path();
        EXPECT_EQ(title->Get<td::Text>()->GetMeshModifier(), effect) << title->Path();
        graded += effect ? 1 : 0;
    }
    EXPECT_GE(graded, 10) << "the game's pop-ups have titles";
}

}  // namespace
}  // namespace td::test
