#include <gtest/gtest.h>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "shell/Scene.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/VDButton.h"

namespace {
// A scene with content of its own, added after the base is built.
class TestScene : public scenes::Scene {
public:
    static std::shared_ptr<TestScene> create(bool showHome) {
        auto s = std::shared_ptr<TestScene>(new TestScene());
        s->initScene(showHome);
        s->addChild(engine::Quad::create(960, 540, 0x336699));
        return s;
    }
    sprites::VDButton* home() const { return homeButton.get(); }
    void addHomeLater() { showHomeBtn(); }
};

using SceneTest = app_test::StageFixture;

int homeButtons(const engine::DisplayObjectContainer& c) {
    int n = 0;
    for (auto& ch : c.children())
        if (ch->name() == "backButton") ++n;
    return n;
}
}  // namespace

TEST_F(SceneTest, HomeButtonOnlyWhenAskedAndAboveTheContent) {
    for (bool protection : {true, false}) {
        Settings::hasMenuProtection(protection);
        auto s = TestScene::create(true);
        h.stage().addChild(s);
        EXPECT_EQ(homeButtons(*s), 1);
        ASSERT_NE(s->home(), nullptr);
        EXPECT_EQ(s->home()->x(), 10);
        EXPECT_EQ(s->home()->y(), 10);
        EXPECT_NE(s->getChildAt(-1), s->home());  // the content came later...
        h.advance(0.2);
        EXPECT_EQ(s->getChildAt(-1), s->home());  // ...and is covered 0.2 s later
        s->removeFromParent();
    }
    auto bare = TestScene::create(false);
    EXPECT_EQ(homeButtons(*bare), 0);
    bare->addHomeLater();
    EXPECT_EQ(homeButtons(*bare), 1);
}

TEST_F(SceneTest, SlidesInFromItsOwnWidthAndDisposesWhenRemoved) {
    auto s = TestScene::create(false);
    s->transitionSetup();
    EXPECT_FLOAT_EQ(s->x(), -960);
    h.stage().addChild(s);
    s->transitionStart();
    h.advance(0.5);
    EXPECT_LT(s->x(), 0);
    EXPECT_GT(s->x(), -960 * 0.5f);  // sine-out: more than half the way in half the time
    h.advance(0.5);
    EXPECT_FLOAT_EQ(s->x(), 0);

    EXPECT_FALSE(s->isDisposed());
    auto content = s->getChildPtrAt(0);
    s->removeFromParent();
    EXPECT_TRUE(s->isDisposed());
    EXPECT_TRUE(content->isDisposed());
}

TEST_F(SceneTest, PendingRaiseDiesWithTheScene) {
    auto s = TestScene::create(true);
    h.stage().addChild(s);
    ASSERT_EQ(h.stage().juggler().size(), 1u);  // the raise of the home button, 0.2 s away
    std::weak_ptr<TestScene> weak = s;
    s->removeFromParent();  // disposed before its raise
    s.reset();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(h.stage().juggler().size(), 0u) << "nothing of the scene is left on the clock";
    h.advance(0.5);  // and nothing reaches the freed scene
}
