#include <gtest/gtest.h>

#include "tests/app/support/AppFixture.h"
#include "widgets/PlimsyBabyTitle.h"
#include "widgets/TitleStrip.h"

namespace {
struct TitleStripTest : app_test::StageFixture {};
}  // namespace

// The title pops in and bobs inside it, but a list row's room never changes; a title laid out
// from its middle and one laid out from its top both keep their strip still.
TEST_F(TitleStripTest, TakesTheRoomOfTheTitleAtRestWhateverTheTitleDoes) {
    for (bool centred : {true, false}) {
        auto title = sprites::PlimsyBabyTitle::create(300, 80, 0.7f);
        title->hasSound = false;
        title->doCenter = centred;
        title->init();
        auto strip = sprites::TitleStrip::create(title, 700);
        h.stage().addChild(strip);
        title->tweenPlimsyBaby();
        const engine::Rect rest = strip->getBounds(&h.stage());
        EXPECT_FLOAT_EQ(rest.width, 700);
        EXPECT_GT(rest.height, 100);
        float lowest = 1e9f, highest = -1e9f;
        for (int i = 0; i < 30; ++i) {
            h.advance(0.2);
            const engine::Rect now = strip->getBounds(&h.stage());
            ASSERT_FLOAT_EQ(now.y, rest.y) << "after " << h.time() << " s";
            ASSERT_FLOAT_EQ(now.height, rest.height) << "after " << h.time() << " s";
            const engine::Rect moving = title->getBounds(&h.stage());
            lowest = std::min(lowest, moving.y);
            highest = std::max(highest, moving.y);
        }
        EXPECT_GT(highest - lowest, 2) << "the title itself moves";
        strip->removeFromParent(true);
    }
}
