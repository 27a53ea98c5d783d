#pragma once
#include <memory>
#include <string>

#include "widgets/VDButton.h"

namespace engine {
class Quad;
class TouchEvent;
namespace text {
class TextField;
}
}  // namespace engine

namespace sprites {

// A picture button for grown-ups: it acts only while one finger holds it. A ring fills around
// it, and when it is full the button triggers as a tap on any other button would (its name
// reaches the shell). A second touch anywhere, or the finger sliding off, cancels the hold; a
// short tap shows a small hint that fades.
class HoldButton : public VDButton {
  public:
    static constexpr double kHoldSeconds = 3;
    static constexpr double kHintSeconds = 1.5, kHintFadeSeconds = 0.8;

    static std::shared_ptr<HoldButton> create(engine::TexturePtr upState, std::string hint,
                                              double holdSeconds = kHoldSeconds);

    double holdSeconds() const { return holdSeconds_; }
    bool isHolding() const { return ring_ != nullptr; }
    // How full the ring is, 0 to 1; 0 while nothing is held.
    float progress() const { return progress_; }
    // The ring while a hold lasts and the hint while it shows; both lie beside the button in
    // its parent, so they change neither its size nor where it can be touched.
    engine::Sprite* ring() const { return ring_.get(); }
    engine::Sprite* hint() const { return hint_.get(); }
    engine::text::TextField* hintLabel() const { return hintLabel_.get(); }

    void dispose() override;

  protected:
    HoldButton(engine::TexturePtr up, std::string hint, double holdSeconds);

  private:
    void setUpHold();
    void onHoldTouch(engine::TouchEvent& e);
    void beginHold(int touchId);
    void endHold();
    void completeHold();
    void setProgress(float p);
    void showHint();
    void removeHint();
    engine::Point centreInParent() const;

    std::string hintText_;
    double holdSeconds_;
    int holdId_ = -1;
    float progress_ = 0;
    // True only while the button lets its own trigger through to the shell.
    bool letThrough_ = false;
    std::shared_ptr<engine::Sprite> ring_;
    std::vector<std::shared_ptr<engine::Quad>> segments_;
    std::shared_ptr<engine::Sprite> hint_;
    std::shared_ptr<engine::text::TextField> hintLabel_;
};

using HoldButtonPtr = std::shared_ptr<HoldButton>;

}  // namespace sprites
