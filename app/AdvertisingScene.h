#pragma once
#include <memory>

#include "shell/Scene.h"

namespace engine::text {
class TextField;
}

namespace scenes {

// A trial of the advertising layer: buttons that show and hide the banners and ask for each
// kind of interstitial, and the calls the networks' extensions received.
class AdvertisingScene : public Scene {
public:
    static std::shared_ptr<AdvertisingScene> create();
    engine::text::TextField* log() const { return log_.get(); }
    void refreshLog();

protected:
    AdvertisingScene() = default;

private:
    void init();
    std::shared_ptr<engine::text::TextField> log_;
};

}  // namespace scenes
