#pragma once
#include <memory>

#include "activities/bubbles/PlimsyBubbleGame.h"

namespace scenes {

// Bubble Pop Top: the pool seen from above; bubbles grow out of the water anywhere and vanish
// to grow again somewhere else. Its menu has no size rows: this view picks its own sizes.
class PlimsyBubblePopTop : public PlimsyBubbleGame {
  public:
    static std::shared_ptr<PlimsyBubblePopTop> create();

  protected:
    PlimsyBubblePopTop() : PlimsyBubbleGame(View::Top) {}
};

}  // namespace scenes
