#pragma once
// Balloon Pop on a test stage: the scene, its menu and panel, and the moves a grown-up and a
// child make on them (pulling the handle, tapping a balloon, several fingers at once).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities/balloons/Balloon.h"
#include "activities/balloons/PlimsyBalloons.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/input/TouchEvent.h"
#include "engine/input/TouchProcessor.h"
#include "settings/Settings.h"
#include "shell/SettingControls.h"
#include "shell/SlideOutTV.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"

namespace app_test {

class BalloonPopFixture : public StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        engine::Random::seed(7);
        // Small waves unless a test asks for more.
        Settings::balloonsMax(5);
        // The menu was used before: no hint beside the handle over the sky.
        Settings::slideOutCount(4);
        h.stage().addEventListener(engine::Event::TRIGGERED, [this](engine::Event& e) {
            if (auto* o = dynamic_cast<engine::DisplayObject*>(e.target())) triggered.push_back(o->name());
        });
    }
    void TearDown() override {
        if (scene && scene->parent()) scene->removeFromParent(true);
        scene.reset();
        h.advance(0.1);
        StageFixture::TearDown();
    }

    // Opens Balloon Pop; later visits start playing at once.
    scenes::PlimsyBalloons& open(bool firstVisit = false) {
        if (!firstVisit) Settings::balloonPopCount(3);
        scene = scenes::PlimsyBalloons::create();
        h.stage().addChild(scene);
        return *scene;
    }
    scenes::components::SlideOutTV& menu() { return scene->slideOut(); }
    scenes::settings::SettingControls& panel() { return scene->panel(); }

    engine::Point centreOf(const engine::DisplayObject& o) {
        auto b = o.getBounds(&h.stage());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    float handleY() { return centreOf(menu().handle()).y; }

    // Takes the visible end of the handle and lets go at stage x `to`, passing `via` on the way.
    void pull(float to, std::vector<float> via = {}) {
        const float y = handleY();
        h.touchDown(1, 8, y);
        via.push_back(to);
        float x = 8;
        for (float target : via) {
            for (int i = 1; i <= 10; ++i) h.touchMove(1, x + (target - x) * i / 10.f, y);
            x = target;
        }
        h.touchUp(1, to, y);
    }
    // Pulls the menu fully open (2 s slide) with protection as set.
    void openMenu() {
        pull(700);
        h.advance(2.1);
    }
    // Opens the menu and switches its screen on.
    void openLit() {
        openMenu();
        if (!menu().isOpen()) tapOn(menu().btnOpen());
        h.advance(2.2);
    }
    void closeMenu() {
        tapOn(menu().handle());
        h.advance(1.2);
    }

    // A tap in the middle of a balloon, as it stands now.
    void tapBalloon(const sprites::Balloon& b) {
        auto p = centreOf(b.picture());
        h.tap(p.x, p.y, 3);
    }
    // Lets every balloon of the wave come on screen, then pops them all.
    void popAll() {
        h.advance(6);
        // Balloons overlap and move: tap the ones still whole until none is left.
        for (int round = 0; round < 900; ++round) {
            bool any = false;
            for (auto* b : scene->balloons()) {
                if (b->isPopped()) continue;
                any = true;
                auto p = centreOf(b->picture());
                if (p.y > 5 && p.y < 535) tapBalloon(*b);
            }
            if (!any) return;
            h.frames(3);
        }
    }

    std::shared_ptr<scenes::PlimsyBalloons> scene;
    std::vector<std::string> triggered;
};

}  // namespace app_test
