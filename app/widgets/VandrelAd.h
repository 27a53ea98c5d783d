#pragma once
#include <memory>

#include "engine/anim/DelayedCallHandle.h"
#include "engine/display/DisplayObjectContainer.h"
#include "engine/display/Image.h"

namespace engine {
class Tween;
}

namespace sprites {

// The maker's own banner at the bottom centre, under the network's banner: two pictures that
// slowly cross-fade, and a touch on it offers the maker's web site.
class VandrelAd : public engine::Sprite {
public:
    static std::shared_ptr<VandrelAd> create();

    // The policy shows and hides it; a fade cut short by hiding carries on once it is shown.
    void show();
    void hide();

    // For tests: the picture that fades in and out, and whether a fade is running.
    engine::Image* topPicture() const { return second_.get(); }
    bool fading() const;
    bool fadingIn() const { return nextIn_; }

protected:
    VandrelAd() = default;

private:
    void init();
    void onAdded();
    void onRemoved();
    void startFade();
    void stopFade();

    engine::ImagePtr first_, second_;
    std::shared_ptr<engine::Tween> fade_;
    engine::DelayedCallHandle wait_;
    bool nextIn_ = true;       // the direction of the next (or running) fade
    bool interrupted_ = false; // a fade was stopped by hiding before it ended
    engine::EventDispatcher::ListenerId touchListener_ = 0;
};

}  // namespace sprites
