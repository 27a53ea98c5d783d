#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace sprites {
class VDButton;
}
namespace scenes::components {
class SlideOutTV;
}

namespace scenes {

// The base of every screen the shell opens by name. It carries the home button and the
// activity's slide-out menu above its own content, slides in when asked, and disposes itself
// (with everything in it) when it leaves the display list.
class Scene : public engine::Sprite {
public:
    ~Scene() override;

    // Whether the scene allows advertisements; subclasses set it in their constructor.
    bool showAds() const { return showAds_; }
    void setShowAds(bool v) { showAds_ = v; }
    bool showHome = false;

    // Raises the home button, then the menu, to the top (missing ones are skipped).
    void toTop();
    // Places the scene for its slide-in, off the left edge.
    void transitionSetup();
    // Slides it to x = 0 in 1 s.
    void transitionStart();

    void dispose() override;

protected:
    Scene() = default;
    // Finishes construction once the object is owned by a shared pointer; every subclass's
    // factory calls it first.
    void initScene(bool showHome);
    // Creates the home button at the top left.
    void showHomeBtn();

    std::shared_ptr<sprites::VDButton> homeButton;
    std::shared_ptr<engine::DisplayObject> menu;

private:
    bool showAds_ = true;
    engine::EventDispatcher::ListenerId removedListener_ = 0;
};

using ScenePtr = std::shared_ptr<Scene>;

}  // namespace scenes
