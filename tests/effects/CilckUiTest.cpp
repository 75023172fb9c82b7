// The pulse of marked buttons: up by 0.08 in a second, back in a second, again and again.
#include <gtest/gtest.h>

#include "effects/CilckUi.h"
#include "engine/Node.h"
#include "engine/Tweens.h"

namespace td::test {
namespace {

TEST(CilckUiTest, PulsesAroundTheScaleItStartedWith) {
    struct Case {
        Vec3 start;
    };
    for (const Case c : {Case{{1, 1, 1}}, Case{{1.2f, 1.2f, 1}}, Case{{0.5f, 0.8f, 2}}}) {
        SCOPED_TRACE(testing::Message() << c.start.x << "," << c.start.y);
        Tweens tweens;
        Node button("button");
        button.scale = c.start;
        CilckUi& pulse = CilckUi::Attach(button, tweens);
        EXPECT_EQ(pulse.v, c.start);
        for (int cycle = 0; cycle < 3; ++cycle) {
            tweens.Advance(0.5f);
            EXPECT_GT(button.scale.x, c.start.x + 0.04f);  // out-quadratic: more than half-way at half time
            EXPECT_LT(button.scale.x, c.start.x + 0.08f);
            tweens.Advance(0.5f);
            EXPECT_FLOAT_EQ(button.scale.x, c.start.x + 0.08f);
            EXPECT_FLOAT_EQ(button.scale.y, c.start.y + 0.08f);
            EXPECT_FLOAT_EQ(button.scale.z, c.start.z);
            tweens.Advance(1);
            EXPECT_EQ(button.scale, c.start);
        }
        tweens.KillTarget(button);
    }
}

}  // namespace
}  // namespace td::test
