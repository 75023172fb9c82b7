// The game's own screens played frame by frame with a layouter in the scene: after every frame each shown label's
// mesh is the one a walk of every shown label would have built (none out of date, each as laying it out now gives),
// through the breeding deal, each screen the main screen opens, a drag of a pooled list, a taller view, and an
// imported save whose new scene is handed the layouter.
#include <gtest/gtest.h>

#include <string>

#include "app/GameWorld.h"
#include "engine/Scene.h"
#include "engine/ScrollList.h"
#include "engine/Text.h"
#include "state/SaveArchive.h"
#include "support/GameFixture.h"
#include "support/RecordingLayouter.h"

namespace td::test {
namespace {

class TextMeshFollowTest : public GameFixture {
protected:
    void TearDown() override {
        if (scene_) scene_->SetTextLayouter(nullptr);
        GameFixture::TearDown();
    }
    // What a front end does with each scene the game makes: it hands it the layouter.
    void FollowScene() {
        scene_ = &game().GetScene();
        scene_->SetTextLayouter(&layouter_);
    }
    // Runs frames, checking the shown labels after each.
    void Frames(const std::string& where, int count = 1) {
        for (int i = 0; i < count && !HasFailure(); ++i) {
            Frame();
            ExpectMeshesOfAFullWalk(where + ", frame " + std::to_string(i));
        }
    }
    void ExpectMeshesOfAFullWalk(const std::string& where) {
        int labels = 0;
        scene_->VisitVisible([&](Node& node) {
            const td::Text* text = node.Get<td::Text>();
            if (!text || text->GetText().empty() || HasFailure()) return;
            ++labels;
            const float width = node.size.x;
            EXPECT_TRUE(text->MeshCurrent(width)) << where << ": " << node.Path() << " \"" << text->GetText() << "\"";
            EXPECT_TRUE(SameVertices(text->mesh, FreshMesh(layouter_, *text, width)))
                << where << ": " << node.Path() << " \"" << text->GetText() << "\"";
        });
        EXPECT_GT(labels, 0) << where;
    }
    void Drag(const std::string& listPath, float dy, int frames) {
        auto* list = scene_->Find<ScrollList>(listPath);
        ASSERT_NE(list, nullptr) << listPath;
        for (int i = 0; i < frames && !HasFailure(); ++i) {
            list->Scroll(dy);
            Frames("dragging " + listPath);
        }
    }

    RecordingLayouter layouter_;
    Scene* scene_ = nullptr;
};

TEST_F(TextMeshFollowTest, EveryShownLabelHasTheMeshAFullWalkBuilds) {
    Start();
    FollowScene();
    Frames("loading", 200);
    PassLoading();
    Frames("main screen", 30);

    // The breeding deal: cards slide in, one is picked, its pop-up closes.
    OpenPanel(PanelId::YunYu);
    Frames("breeding", 30);
    PickCardAndClose(1);
    Frames("after breeding", 30);

    for (const PanelInfo& panel : kPanels) {
        if (panel.id == PanelId::RandomEvent || panel.id == PanelId::Game2) continue;  // need an event, a puzzle
        Screen& screen = OpenPanel(panel.id);
        Frames(std::string(panel.className) + " opening", 40);
        screen.Hide();
        Frames(std::string(panel.className) + " closing", 20);
        if (HasFailure()) return;
    }

    OpenPanel(PanelId::ShengLing);
    Frames("roster", 10);
    Drag("ShengLingPanel/puTongPos/List", -40, 20);
    Drag("ShengLingPanel/puTongPos/List", 40, 20);
    Click("ShengLingPanel/buSuBtn");
    Frames("another tab", 10);
    Click("ShengLingPanel/closeBtn");
    Frames("roster closed", 20);

    // A phone taller and wider than the layout: the bars along the edges widen.
    scene_->SetViewSize({kLayoutWidth + 120, kLayoutHeight + 400});
    Frames("taller view", 20);
    scene_->SetViewSize({kLayoutWidth, kLayoutHeight});
    Frames("layout view", 10);
}

TEST_F(TextMeshFollowTest, AnImportedSavesSceneIsLaidOutWithTheLayouterItIsHanded) {
    Start();
    FollowScene();
    PassLoading();
    Frames("before the import", 10);
    const std::string archivePath = dir.File("archive.json");
    std::string error;
    ASSERT_TRUE(SaveArchive::Export(game().Files(), archivePath, error)) << error;

    game().ImportArchive(dir.Read("archive.json"));
    Frames("asked to confirm", 5);
    const int loads = game().Loads();
    Click("SetPanel/confirmBtn");  // its frame loads the archive in place
    ASSERT_EQ(game().Loads(), loads + 1);
    scene_ = nullptr;  // gone with the old game
    ASSERT_EQ(game().GetScene().GetTextLayouter(), nullptr) << "a new scene, not handed a layouter yet";
    FollowScene();
    ExpectMeshesOfAFullWalk("handed over");
    Frames("after the import", 200);
}

}  // namespace
}  // namespace td::test
