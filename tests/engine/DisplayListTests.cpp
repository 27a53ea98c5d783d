/*
 * Builds small display trees and checks the scene graph's rules for geometry, touch, child lists,
 * events, disposal and drawing. Objects are held by the shared pointers that create() returns and
 * by the container they are added to, while the raw pointers handed to queries only identify them.
 * Expected coordinates are worked out by hand from position, pivot, rotation and scale. The event
 * tests log deliveries as strings and compare the whole log, so a missing, extra or misplaced call
 * fails. The closing tests render: one counts draw calls without a GL context, the other draws a
 * frame for real and then records the batches of a second one.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <stdexcept>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"

using namespace engine;

namespace {
// Rotations are in radians. With y growing downwards, a positive angle turns clockwise on screen.
constexpr float kPi = std::numbers::pi_v<float>;

// Compares within a thousandth, because the float cosine of a quarter turn is not exactly zero and
// leaves small residues in the corners.
void expectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}
}  // namespace

TEST(Transform, PivotScaleRotationMapPointsBothWays) {
    auto stage = Stage::create();
    auto outer = Sprite::create();
    auto q = Quad::create(100, 50);
    stage->addChild(outer);
    outer->addChild(q);
    outer->setPosition(200, 100);
    outer->setScale(2);
    q->setPivotX(50);
    q->setPivotY(25);
    q->setRotation(kPi / 2);

    // The quad's centre sits on the sprite's origin; its top-left corner turns to the top right.
    Point c = q->localToGlobal({50, 25});
    EXPECT_NEAR(c.x, 200, 1e-3);
    EXPECT_NEAR(c.y, 100, 1e-3);
    // Relative to the pivot the corner is (-50, -25). The quarter turn maps (x, y) to (-y, x),
    // giving (25, -50); the sprite's scale doubles that to (50, -100), and its position moves it
    // to (250, 0).
    Point tl = q->localToGlobal({0, 0});
    EXPECT_NEAR(tl.x, 200 + 50, 1e-3);
    EXPECT_NEAR(tl.y, 100 - 100, 1e-3);
    // Going back must undo both levels of the tree and end at the corner it started from.
    Point back = q->globalToLocal(tl);
    EXPECT_NEAR(back.x, 0, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST(Transform, BoundsInEveryTargetSpace) {
    auto stage = Stage::create();
    auto parent = Sprite::create();
    auto q = Quad::create(100, 50);
    stage->addChild(parent);
    parent->addChild(q);
    parent->setPosition(10, 20);
    q->setPosition(5, 5);
    q->setRotation(kPi / 2);  // 100 x 50 turns into 50 x 100 to the left of its origin

    expectRect(q->getBounds(q.get()), 0, 0, 100, 50);
    // In the parent the turned quad spans x from -45 to 5 and y from 5 to 105. The stage rectangle
    // below adds the parent's (10, 20).
    expectRect(q->getBounds(parent.get()), 5 - 50, 5, 50, 100);
    expectRect(q->getBounds(stage.get()), 15 - 50, 25, 50, 100);
    // Without a target space the result is the same as for the stage.
    expectRect(q->getBounds(nullptr), 15 - 50, 25, 50, 100);
    expectRect(parent->getBounds(stage.get()), 15 - 50, 25, 50, 100);
    // From a sibling's space.
    auto other = Sprite::create();
    stage->addChild(other);
    other->setPosition(100, 100);
    other->setScale(0.5f);
    // The sibling's transform is undone: subtract its position, then divide by its scale of 0.5.
    // The x of -35 becomes (-35 - 100) * 2 = -270, and the 50 x 100 size doubles.
    expectRect(q->getBounds(other.get()), (15 - 50 - 100) * 2, (25 - 100) * 2, 100, 200);
}

TEST(Transform, WidthAndHeightSetTheScale) {
    auto q = Quad::create(100, 40);
    // The size is not stored but turned into a scale: 250 over the quad's own 100 gives 2.5.
    q->setWidth(250);
    EXPECT_FLOAT_EQ(q->scaleX(), 2.5f);
    q->setRotation(kPi / 2);
    q->setScaleY(1);
    // Rotated a quarter turn, the width seen by the parent is the quad's height.
    EXPECT_NEAR(q->width(), 40, 1e-3);
    auto zero = Quad::create(10, 10);
    // At scale 0 the current width is 0 and no ratio can be taken from it, yet setWidth must still
    // recover: 30 over the unscaled 10 gives 3.
    zero->setScaleX(0);
    zero->setWidth(30);
    EXPECT_FLOAT_EQ(zero->scaleX(), 3);
}

TEST(HitTest, FollowsRotationScaleAndVisibility) {
    auto stage = Stage::create();
    auto box = Sprite::create();
    auto a = Quad::create(100, 100);
    auto b = Quad::create(100, 100);
    stage->addChild(box);
    box->addChild(a);
    box->addChild(b);
    box->setPosition(300, 300);
    // The pivot in b's middle, placed at (50, 50), keeps b centred on a's middle, stage point
    // (350, 350), however it is turned or scaled.
    b->setPivotX(50);
    b->setPivotY(50);
    b->setPosition(50, 50);
    b->setRotation(kPi / 4);
    b->setScale(2);

    // Scaled to 200 a side and turned by 45 degrees, b reaches half its diagonal sideways, 100
    // times the root of 2 or about 141, so 130 from the centre hits and 150 misses. A point that
    // hits no child belongs to the stage as long as it lies inside it.
    struct Case {
        float x, y;
        DisplayObject* expect;
    } cases[] = {
        {350, 350, b.get()},                 // centre: the top child wins
        {300 + 50 + 130, 350, b.get()},      // along the diagonal reach of the turned, scaled quad
        {300 + 50 + 150, 350, stage.get()},  // just past it: nothing but the stage
        {10, 10, stage.get()},
        {-5, 10, nullptr},  // outside the stage
    };
    for (auto& c : cases) EXPECT_EQ(stage->hitTest({c.x, c.y}), c.expect) << c.x << "," << c.y;

    // An untouchable object is passed over, not treated as a blocker, so the touch falls through
    // to the sibling below.
    b->setTouchable(false);
    EXPECT_EQ(stage->hitTest({350, 350}), a.get());
    a->setVisible(false);
    EXPECT_EQ(stage->hitTest({350, 350}), stage.get());
    // Switching off the container also shuts out its children: a is visible and touchable again,
    // but the stage gets the touch.
    box->setTouchable(false);
    a->setVisible(true);
    EXPECT_EQ(stage->hitTest({350, 350}), stage.get());
}

TEST(HitTest, ClipRectCutsTouchesOff) {
    auto stage = Stage::create();
    auto clip = Sprite::create();
    auto q = Quad::create(200, 200);
    stage->addChild(clip);
    clip->addChild(q);
    clip->setClipRect(Rect{0, 0, 50, 50});
    EXPECT_EQ(stage->hitTest({25, 25}), q.get());
    // The point lies on the 200 x 200 quad but outside the clip, so the quad is not hit there.
    EXPECT_EQ(stage->hitTest({100, 100}), stage.get());
    // The bounds are cut to the clip as well, so they are 50 x 50 and not the quad's full size.
    expectRect(clip->getBounds(stage.get()), 0, 0, 50, 50);
}

TEST(Container, ChildApi) {
    auto c = Sprite::create();
    auto a = Quad::create(1, 1), b = Quad::create(1, 1), d = Quad::create(1, 1);
    a->setName("a");
    b->setName("b");
    d->setName("d");
    c->addChild(a);
    c->addChild(b);
    // Inserting at 0 pushes the others back, so the order is now d, a, b.
    c->addChildAt(d, 0);
    EXPECT_EQ(c->numChildren(), 3);
    EXPECT_EQ(c->getChildAt(0), d.get());
    // Negative indexes count from the end, so -1 is the last child.
    EXPECT_EQ(c->getChildAt(-1), b.get());
    EXPECT_EQ(c->getChildByName("a"), a.get());
    EXPECT_EQ(c->getChildByName("zz"), nullptr);
    // Moves d to the end, giving a, b, d; the swap that follows gives d, b, a.
    c->setChildIndex(d.get(), 2);
    EXPECT_EQ(c->getChildIndex(d.get()), 2);
    c->swapChildren(a.get(), d.get());
    EXPECT_EQ(c->getChildAt(0), d.get());
    EXPECT_TRUE(c->contains(a.get()));
    // A container counts as containing itself.
    EXPECT_TRUE(c->contains(c.get()));

    auto other = Sprite::create();
    other->addChild(a);  // moves it
    EXPECT_EQ(a->parent(), other.get());
    EXPECT_EQ(c->numChildren(), 2);
    EXPECT_THROW(c->getChildAt(5), std::out_of_range);
    EXPECT_THROW(c->addChildAt(Quad::create(1, 1), 7), std::out_of_range);
    EXPECT_THROW(other->addChild(other), std::logic_error);
    // With other now below c, adding c to other would close a loop in the tree, which is refused
    // just like adding an object to itself.
    c->addChild(other);
    EXPECT_THROW(other->addChild(c), std::logic_error);

    // The flag disposes the child as it is removed. The local b still owns the object, so its
    // state can be read afterwards.
    auto removed = c->removeChild(b.get(), true);
    EXPECT_EQ(removed, b);
    EXPECT_TRUE(b->isDisposed());
    EXPECT_EQ(b->parent(), nullptr);
    c->removeChildren();
    EXPECT_EQ(c->numChildren(), 0);
    EXPECT_EQ(c->removeChild(a.get()), nullptr);  // not a child: nothing happens
}

TEST(Events, BubblingStopsWhereAsked) {
    auto stage = Stage::create();
    auto outer = Sprite::create(), inner = Sprite::create();
    auto leaf = Quad::create(1, 1);
    stage->addChild(outer);
    outer->addChild(inner);
    inner->addChild(leaf);
    std::vector<std::string> log;
    leaf->addEventListener("ping", [&](Event& e) {
        log.push_back("leaf");
        // The target stays the leaf all the way up, while currentTarget is the object whose
        // listener is running.
        EXPECT_EQ(e.target(), leaf.get());
    });
    inner->addEventListener("ping", [&](Event& e) {
        log.push_back("inner1");
        EXPECT_EQ(e.currentTarget(), inner.get());
    });
    inner->addEventListener("ping", [&](Event&) { log.push_back("inner2"); });
    outer->addEventListener("ping", [&](Event&) { log.push_back("outer"); });

    // The second argument asks for bubbling; without it only the leaf's own listeners run.
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "inner1", "inner2", "outer"}));

    log.clear();
    leaf->dispatchEventWith("ping", false);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf"}));

    log.clear();
    // This listener is last in inner's list, so inner1 and inner2 have already logged when it
    // stops the event, and only outer is cut off.
    auto stopper = inner->addEventListener("ping", [](Event& e) { e.stopPropagation(); });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "inner1", "inner2"}));
    inner->removeEventListener("ping", stopper);

    log.clear();
    inner->removeEventListeners("ping");
    inner->addEventListener("ping", [&](Event& e) {
        log.push_back("first");
        // Unlike stopPropagation, this also drops the later listeners of the same object, so
        // "second" stays out of the log.
        e.stopImmediatePropagation();
    });
    inner->addEventListener("ping", [&](Event&) { log.push_back("second"); });
    leaf->dispatchEventWith("ping", true);
    EXPECT_EQ(log, (std::vector<std::string>{"leaf", "first"}));
}

TEST(Events, ListenerMayDropTheLastReferenceToItsObject) {
    auto stage = Stage::create();
    auto holder = Sprite::create();
    auto leaf = Quad::create(1, 1);
    stage->addChild(holder);
    holder->addChild(leaf);
    std::weak_ptr<Quad> weak = leaf;
    bool outerReached = false;
    // The range 0 to -1 covers all children, and the flag disposes them, so the leaf loses its
    // last owner while its own event is being delivered.
    leaf->addEventListener("bye", [&](Event&) { holder->removeChildren(0, -1, true); });
    holder->addEventListener("bye", [&](Event&) { outerReached = true; });
    Quad* raw = leaf.get();
    leaf.reset();  // only the holder keeps it now
    raw->dispatchEventWith("bye",
                           true);  // the listener frees it; delivery must not touch freed memory
    EXPECT_TRUE(weak.expired());
    // The holder is still reached although the leaf has left it by then, so delivery cannot depend
    // on the leaf's parent link after its listeners have run.
    EXPECT_TRUE(outerReached);
}

TEST(Events, AddedAndStageNotifications) {
    auto stage = Stage::create();
    auto parent = Sprite::create();
    auto child = Quad::create(1, 1);
    parent->addChild(child);
    std::vector<std::string> log;
    // The child was added to the parent before these listeners exist, so that first addition is
    // not in the log.
    for (auto& [obj, label] :
         {std::pair<DisplayObject*, std::string>{parent.get(), "parent"}, {child.get(), "child"}})
        for (auto type :
             {Event::ADDED, Event::ADDED_TO_STAGE, Event::REMOVED, Event::REMOVED_FROM_STAGE})
            obj->addEventListener(type, [&log, label, type](Event& e) {
                // Added and removed events are logged even when they come from another object, so
                // the log also shows that the child gets none of its own when only its parent
                // moves. The stage events count only at their target, the parent's before the
                // child's.
                if (e.target() == e.currentTarget() || type == Event::ADDED ||
                    type == Event::REMOVED)
                    log.push_back(label + ":" + std::string(type));
            });
    stage->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:added", "parent:addedToStage",
                                             "child:addedToStage"}));
    log.clear();
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"parent:removed", "parent:removedFromStage",
                                             "child:removedFromStage"}));
}

TEST(Events, EnterFrameReachesOnlyObjectsOnStage) {
    auto stage = Stage::create();
    auto on = Quad::create(1, 1), off = Quad::create(1, 1);
    stage->addChild(on);
    double seen = 0;
    int offCalls = 0;
    on->addEventListener(Event::ENTER_FRAME,
                         [&](Event& e) { seen += static_cast<EnterFrameEvent&>(e).passedTime(); });
    off->addEventListener(Event::ENTER_FRAME, [&](Event&) { ++offCalls; });
    stage->advanceTime(0.25);
    stage->advanceTime(0.25);
    // Two steps of 0.25 add up to exactly 0.5 in binary floating point.
    EXPECT_DOUBLE_EQ(seen, 0.5);
    EXPECT_EQ(offCalls, 0);
}

TEST(Dispose, EndsLifeTokenAndListeners) {
    auto q = Quad::create(1, 1);
    // The token follows the object's life up to dispose(), not its memory: it expires below
    // although q still owns the quad.
    auto token = q->lifeToken();
    int calls = 0;
    q->addEventListener("x", [&](Event&) { ++calls; });
    EXPECT_FALSE(token.expired());
    q->dispose();
    EXPECT_TRUE(token.expired());
    // Dispatching on a disposed object is allowed and reaches nobody, because its listeners are
    // gone.
    q->dispatchEventWith("x");
    EXPECT_EQ(calls, 0);

    auto parent = Sprite::create();
    auto child = Quad::create(1, 1);
    parent->addChild(child);
    auto childToken = child->lifeToken();
    // Disposal runs down the tree, so the child's token ends too, although the child is still
    // owned here.
    parent->dispose();
    EXPECT_TRUE(childToken.expired());
}

#include "engine/display/Image.h"
#include "engine/render/Painter.h"

TEST(Batching, AThousandImagesOfOneAtlasAreOneDrawCall) {
    auto stage = Stage::create();
    PixelData px;
    px.width = px.height = 64;
    px.rgba.assign(64 * 64 * 4, 255);
    auto atlas = Texture::fromPixels(px, 1, "atlas");
    // Four pictures of the one atlas, turned, scaled and tinted differently.
    std::vector<TexturePtr> pictures;
    // The remainder and quotient by 2 pick the quadrant: picture 3 starts at (32, 32) of the 64 x
    // 64 atlas.
    for (int i = 0; i < 4; ++i)
        pictures.push_back(Texture::fromTexture(atlas, Rect{float(i % 2) * 32, float(i / 2) * 32, 32, 32}));
    auto layer = Sprite::create();
    stage->addChild(layer);
    for (int i = 0; i < 1000; ++i) {
        auto img = Image::create(pictures[i % 4]);
        img->setPosition(float(i % 40) * 24, float(i / 40) * 21);
        img->setRotation(i * 0.01f);
        // The factor repeats one value in red, green and blue. It stays at or below 199, so no
        // channel carries into the next.
        img->setColor(0x10101 * (i % 200));
        layer->addChild(img);
    }
    NullPainter painter;
    stage->renderFrame(painter);
    EXPECT_EQ(painter.drawCalls(), 1);

    // Another texture in the middle breaks the run in two more batches.
    auto other = Texture::fromPixels(px, 1, "other");
    layer->addChildAt(Image::create(other), 500);
    painter.resetDrawCalls();
    stage->renderFrame(painter);
    EXPECT_EQ(painter.drawCalls(), 3);
}

#include <functional>

#include "tests/engine/support/GlTest.h"
#include "tests/engine/support/RecordingPainter.h"

namespace {
// Makes a white picture with one alpha for every pixel. The alpha is the fourth byte of each,
// hence the start at 3 and the step of 4.
PixelData solid(int w, int h, std::uint8_t alpha = 255) {
    PixelData px;
    px.width = w;
    px.height = h;
    px.rgba.assign(std::size_t(w) * h * 4, 255);
    for (std::size_t i = 3; i < px.rgba.size(); i += 4) px.rgba[i] = alpha;
    return px;
}
}  // namespace

// An application's background under a scene whose own full-stage picture hides it: the
// background is never seen, so it is not drawn; anything that lets a pixel of it show keeps it.
using Overdraw = engine::testing::GlTest;
TEST_F(Overdraw, WhatAnOpaquePictureHidesEntirelyIsNotDrawn) {
    struct Case {
        const char* name;
        bool backgroundDrawn;
        std::function<void(Sprite& scene, Image& cover)> change;
    };
    const Case cases[] = {
        {"an opaque picture over the whole stage", false, [](Sprite&, Image&) {}},
        {"an opaque coloured quad over the whole stage", false,
         [](Sprite& scene, Image& cover) {
             // The cover is hidden so that the untextured quad alone has to hide the background.
             cover.setVisible(false);
             scene.addChild(Quad::create(960, 540, 0x336699));
         }},
        {"a unit short of the edge", true, [](Sprite&, Image& cover) { cover.setX(1); }},
        {"see-through by a hair", true, [](Sprite&, Image& cover) { cover.setAlpha(0.99f); }},
        {"one corner see-through", true,
         [](Sprite&, Image& cover) { cover.setVertexAlpha(3, 0.5f); }},
        {"turned a little", true, [](Sprite&, Image& cover) { cover.setRotation(0.01f); }},
        {"added, not laid over", true,
         [](Sprite&, Image& cover) { cover.setBlendMode(BlendMode::Add); }},
        {"the scene fading in", true, [](Sprite& scene, Image&) { scene.setAlpha(0.5f); }},
        {"the scene sliding in", true, [](Sprite& scene, Image&) { scene.setX(-40); }},
        {"the scene clipped", true,
         [](Sprite& scene, Image&) {
             // The clip is as large as the stage and cuts nothing off, yet a clipped scene is not
             // counted as hiding what lies below.
             scene.setClipRect(Rect{0, 0, 960, 540});
         }},
        {"a picture with clear pixels", true,
         [](Sprite&, Image& cover) {
             cover.setTexture(Texture::fromPixels(solid(8, 8, 0), 1, "clear"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = Stage::create();
        auto root = Sprite::create();
        stage->addChild(root);
        auto background = Image::create(Texture::fromPixels(solid(96, 54), 1, "background"));
        background->setWidth(960);
        background->setHeight(540);
        root->addChild(background);
        auto scene = Sprite::create();
        root->addChild(scene);
        auto cover = Image::create(Texture::fromPixels(solid(48, 27), 1, "cover"));
        cover->setWidth(960);
        cover->setHeight(540);
        scene->addChild(cover);
        // A small quad above the cover; having no texture, it is the last batch, the one checked
        // at the end.
        scene->addChild(Quad::create(20, 20, 0xFF0000));
        // Applied after the tree is complete, so each change acts on objects already sized and
        // placed.
        c.change(*scene, *cover);
        // A picture is known to be opaque once it has been uploaded, at its first drawing.
        stage->renderFrame(*painter);

        testsupport::RecordingPainter recording;
        stage->renderFrame(recording);
        bool drawn = false;
        // Batches name the root texture, so the background is looked up by its root and not by the
        // texture object the image holds.
        for (const auto& b : recording.batches)
            drawn |= b.texture == &background->texture()->root();
        EXPECT_EQ(drawn, c.backgroundDrawn);
        // What lies above is drawn either way.
        ASSERT_FALSE(recording.batches.empty());
        EXPECT_EQ(recording.batches.back().texture, nullptr);
    }
}
