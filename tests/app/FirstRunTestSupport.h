#pragma once
// The set-up the first-run screens need: a stage on a virtual clock, the store, sounds on a
// recording system with the button sounds registered, and recorded alerts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AppTestSupport.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "utils/SoundManager.h"

namespace app_test {

class FirstRunFixture : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        writeAllDefaults();
        utils::SoundManager::registerButtonSounds();
    }

    // Taps the middle of an object as it shows on the stage.
    void tapOn(const engine::DisplayObject& object) {
        auto b = object.getBounds(&h.stage());
        h.tap(b.x + b.width / 2, b.y + b.height / 2);
    }

    int timesPlayed(const std::string& id) const {
        int n = 0;
        for (const auto& p : sounds.played())
            if (p.id == id) ++n;
        return n;
    }

    // Depth-first search of the stage for an object of a type.
    template <class T>
    static T* find(engine::DisplayObject& from) {
        if (auto* t = dynamic_cast<T*>(&from)) return t;
        if (auto* c = dynamic_cast<engine::DisplayObjectContainer*>(&from))
            for (const auto& child : c->children())
                if (T* t = find<T>(*child)) return t;
        return nullptr;
    }

    engine::testing::Harness h;
};

}  // namespace app_test
