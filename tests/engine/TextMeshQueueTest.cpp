// The layout step builds glyph meshes from a queue of what changed: a still frame lays out nothing, and every
// change that alters a shown label's layout (its text, look, width, being shown) is built, as a walk of every
// shown label would build it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/Scene.h"
#include "engine/Text.h"
#include "support/RecordingLayouter.h"

namespace td::test {
namespace {

// Turns the first vertex red: a modifier of the kind a title's gradient is.
class Reddens : public MeshModifier {
public:
    // An empty mesh has no front vertex to colour, so it is left as it is.
    void ModifyMesh(GlyphMesh& mesh) override {
        if (!mesh.vertices.empty()) mesh.vertices.front().color = Color::Rgb(0xff0000);
    }
};

// Each test gets a new scene wired to a layouter that counts its calls. Tests make labels with
// Label, change them, then compare the count from Step with the number of labels that should have
// needed a layout. ExpectLaidOut then checks the result itself, since a right count alone would
// not show that the right mesh was built.
class TextMeshQueueTest : public ::testing::Test {
protected:
    void SetUp() override { scene.SetTextLayouter(&layouter); }
    // The scene lets go of the layouter before the fixture's members are destroyed.
    void TearDown() override { scene.SetTextLayouter(nullptr); }

    // The size is written before the Text is added, so the label has its layout width from the
    // start.
    Text& Label(Node& parent, const std::string& name, const std::string& text, float width = 300) {
        Node& n = parent.AddChild(name);
        n.size = {width, 40};
        return n.Add<Text>(text, 28);
    }
    // The frame's layout step; returns how many labels it laid out.
    int Step() {
        // The layouter's count keeps running through a test, so only the difference belongs to
        // this step; calls made earlier do not disturb it.
        const int before = layouter.calls;
        scene.ApplyLayouts();
        return layouter.calls - before;
    }
    // The label's mesh is what laying it out now gives.
    void ExpectLaidOut(const Text& text, const char* what) {
        // Two separate questions: whether the label holds its mesh to be current at the node's
        // present width, and whether the vertices match a fresh layout. A stale mesh wrongly
        // marked current would pass the first and fail the second.
        EXPECT_TRUE(text.MeshCurrent(text.GetNode().size.x)) << what;
        EXPECT_TRUE(SameVertices(text.mesh, FreshMesh(layouter, text, text.GetNode().size.x))) << what;
    }

    // A shown label and one under a parent that is hidden after both were laid out.
    struct ShownAndHidden {
        Text& shown;
        Node& hidden;
        Text& later;
    };
    // The step comes before the hiding, so both labels already have meshes. Whatever a test lays
    // out afterwards is due to its own change and not to a first layout.
    ShownAndHidden LaidOutThenOneHidden() {
        Text& shown = Label(scene.Root(), "shown", "灵气");
        Node& hidden = scene.Root().AddChild("Hidden");
        Text& later = Label(hidden, "later", "本源");
        Step();
        hidden.SetActive(false);
        return {shown, hidden, later};
    }

    // Declared before the scene, so it is destroyed after it: the scene holds a pointer to it.
    RecordingLayouter layouter;
    Scene scene;
};

TEST_F(TextMeshQueueTest, AStillFrameLaysOutNothingAndAChangeOnlyItsLabel) {
    Text& a = Label(scene.Root(), "a", "灵气");
    Text& b = Label(scene.Root(), "b", "本源");
    EXPECT_EQ(Step(), 2);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Step(), 0) << "frame " << i;
    EXPECT_EQ(scene.QueuedTexts(), 0u);

    // Two real changes to one label and a no-op on the other leave a single entry in the queue,
    // and so a single layout.
    a.SetText("灵气 1");
    a.SetText("灵气 2");
    b.SetText("本源");  // the same text: no change
    EXPECT_EQ(scene.QueuedTexts(), 1u) << "a label is queued once however often it changes";
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(a, "the label that changed");
    ExpectLaidOut(b, "the one that did not");
}

TEST_F(TextMeshQueueTest, EveryChangeOfAShownLabelIsLaidOutAtTheNextStep) {
    // Outlives the loop but not the scene, which belongs to the fixture; a label must not keep
    // pointing at it after the test.
    Reddens reddens;
    const struct {
        const char* what;
        std::function<void(Text&)> change;
    } cases[] = {
        {"text", [](Text& t) { t.SetText("世界意志"); }},
        {"joined text", [](Text& t) { t.SetJoinedText({"世界", "意志"}); }},
        {"font size", [](Text& t) { t.SetFontSize(40); }},
        {"colour", [](Text& t) { t.SetColor(Color::Rgb(0x00ff00)); }},
        {"alignment", [](Text& t) { t.SetAlign(TextAlign::Right); }},
        {"modifier", [&reddens](Text& t) { t.SetMeshModifier(&reddens); }},
        {"asked for", [](Text& t) { t.SetVerticesDirty(); }},
        {"width written, then asked for",
         [](Text& t) {
             // The size is a plain field and writing it tells the queue nothing, so the change has
             // to be followed by a request. The width goes from 300 to 120.
             t.GetNode().size.x = 120;
             t.SetVerticesDirty();
         }},
    };
    // Labels from earlier cases stay in the scene. The step before the change clears what is
    // pending, including anything queued by taking the modifier off the previous label, so the
    // count of 1 belongs to this case.
    for (const auto& c : cases) {
        Text& label = Label(scene.Root(), c.what, "灵气");
        Step();
        c.change(label);
        EXPECT_EQ(Step(), 1) << c.what;
        ExpectLaidOut(label, c.what);
        label.SetMeshModifier(nullptr);
    }
}

TEST_F(TextMeshQueueTest, ATextSetBackToWhatItWasIsLaidOutAsThatText) {
    Text& label = Label(scene.Root(), "label", "灵气 1");
    Step();
    // A copy, because the label's own mesh is rebuilt below.
    const GlyphMesh first = label.mesh;
    // Within one frame, and across two.
    label.SetText("灵气 2");
    // The count of this step is not checked: what matters is that the mesh matches the final text,
    // whether or not it was built again.
    label.SetText("灵气 1");
    Step();
    ExpectLaidOut(label, "back within a frame");
    EXPECT_TRUE(SameVertices(label.mesh, first));
    label.SetText("灵气 2");
    Step();
    label.SetText("灵气 1");
    // Here the mesh in between was built for the other text, so going back needs a layout of its
    // own.
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(label, "back a frame later");
    EXPECT_TRUE(SameVertices(label.mesh, first));
}

TEST_F(TextMeshQueueTest, ALabelChangedWhileHiddenIsLaidOutWhenAnAncestorShowsIt) {
    Node& screen = scene.Root().AddChild("Screen");
    Node& frame = screen.AddChild("Frame");
    Text& label = Label(frame, "label", "灵气");
    Text& untouched = Label(frame, "untouched", "本源");
    Step();
    screen.SetActive(false);
    label.SetText("灵气 9");
    // The step drops the hidden label without building it, so showing it later has to put it back
    // in the queue.
    EXPECT_EQ(Step(), 0) << "a hidden label waits";
    EXPECT_EQ(scene.QueuedTexts(), 0u) << "and leaves the queue";

    // The frame is shown while the screen is still hidden: nothing yet. Then the screen is.
    frame.SetActive(false);
    // The frame is active again, but its parent is not, so the label is still not shown and
    // nothing may be built.
    frame.SetActive(true);
    EXPECT_EQ(Step(), 0);
    // Showing the top node has to reach labels two levels down. Both become visible, but the
    // untouched one still has a current mesh, which makes the count 1 and not 2.
    screen.SetActive(true);
    EXPECT_EQ(Step(), 1) << "only the label that changed is laid out again";
    ExpectLaidOut(label, "shown by its screen");
    ExpectLaidOut(untouched, "shown unchanged");
}

TEST_F(TextMeshQueueTest, ALabelMovedUnderAShownNodeIsLaidOut) {
    Node& hidden = scene.Root().AddChild("Hidden");
    hidden.SetActive(false);
    Node& shown = scene.Root().AddChild("Shown");
    Text& label = Label(hidden, "label", "灵气");
    // Made under a hidden parent, the label has never had a mesh; the move alone must get it
    // built.
    EXPECT_EQ(Step(), 0);
    label.GetNode().SetParent(shown);
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(label, "moved");
}

// The text sits on the bar node itself, so its layout width is the bar's. The bar is as wide as
// the layout and grows with the view to 960, while the centred label keeps its 300 and its mesh.
TEST_F(TextMeshQueueTest, AWidthTheViewsGrowthChangesIsLaidOutAtTheNewWidth) {
    Node& bar = scene.Root().AddChild("TopBar");
    bar.anchor = Anchor::Top;
    bar.size = {kLayoutWidth, 100};
    bar.position = {0, -590, 0};
    Text& spanning = bar.Add<Text>("天道", 28);
    Text& centred = Label(scene.Root(), "centred", "灵气");
    Step();
    scene.SetViewSize({960, 1280});
    EXPECT_EQ(Step(), 1) << "only the label whose width changed";
    EXPECT_EQ(spanning.mesh.builtWidth, 960.0f);
    ExpectLaidOut(spanning, "widened");
    ExpectLaidOut(centred, "kept");
}

TEST_F(TextMeshQueueTest, AQueuedLabelThatIsDestroyedLeavesTheQueue) {
    Text& doomed = Label(scene.Root(), "doomed", "灵气");
    Text& kept = Label(scene.Root(), "kept", "本源");
    Step();
    doomed.SetText("灵气 2");
    kept.SetText("本源 2");
    doomed.GetNode().Destroy();
    scene.FlushDestroyed();
    // Checked before the step, so it is the destruction that removes the entry and not the layout
    // pass. An entry left behind would refer to a Text that no longer exists.
    EXPECT_EQ(scene.QueuedTexts(), 1u);
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(kept, "kept");
}

TEST_F(TextMeshQueueTest, DroppedMeshesAreLaidOutAgainShownNowHiddenWhenShown) {
    auto [shown, hidden, later] = LaidOutThenOneHidden();
    scene.InvalidateTextMeshes();
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(shown, "shown");
    // The hidden label's mesh was dropped too, but the step passed it over; it is built only once
    // its parent is shown.
    EXPECT_FALSE(later.MeshCurrent(later.GetNode().size.x));
    hidden.SetActive(true);
    EXPECT_EQ(Step(), 1);
    ExpectLaidOut(later, "shown later");
}

TEST_F(TextMeshQueueTest, AnotherLayouterLaysEveryShownLabelOutAtOnce) {
    auto [shown, hidden, later] = LaidOutThenOneHidden();
    // Meshes from this layouter carry atlas page 2, which tells them from those of the fixture's
    // layouter.
    RecordingLayouter other(2);
    scene.SetTextLayouter(&other);
    // No step has run yet: handing the layouter over builds the shown label, and the hidden one
    // waits for the second call below.
    EXPECT_EQ(other.calls, 1) << "built as it is handed over";
    EXPECT_EQ(shown.mesh.atlasPage, 2);
    hidden.SetActive(true);
    scene.ApplyLayouts();
    EXPECT_EQ(later.mesh.atlasPage, 2);
    EXPECT_EQ(other.calls, 2);
    // The other layouter is local and dies before the scene, so the fixture's one is put back
    // first.
    scene.SetTextLayouter(&layouter);
}

TEST_F(TextMeshQueueTest, WithoutALayouterNothingIsQueuedAndAnEmptyTextKeepsItsMesh) {
    Text& label = Label(scene.Root(), "label", "灵气");
    Step();
    const GlyphMesh built = label.mesh;
    label.SetText("");
    // The old vertices stay in place, so an empty label's mesh cannot be taken as a picture of its
    // text.
    EXPECT_EQ(Step(), 0) << "an empty label is not laid out";
    EXPECT_TRUE(SameVertices(label.mesh, built));

    scene.SetTextLayouter(nullptr);
    label.SetText("本源");
    Label(scene.Root(), "new", "天道");
    // Neither the changed label nor the new one is queued, so both depend on the next layouter to
    // find them.
    EXPECT_EQ(scene.QueuedTexts(), 0u);
    scene.SetTextLayouter(&layouter);
    // No step comes between, so the mesh must have been built inside SetTextLayouter.
    ExpectLaidOut(label, "laid out once a layouter comes");
}

}  // namespace
}  // namespace td::test
