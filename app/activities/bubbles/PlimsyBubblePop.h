#pragma once
#include <memory>

#include "activities/bubbles/PlimsyBubbleGame.h"

namespace scenes {

// Bubble Pop: bubbles with babies inside rise through sunlit water from below the bottom edge.
class PlimsyBubblePop : public PlimsyBubbleGame {
  public:
    static std::shared_ptr<PlimsyBubblePop> create();

  protected:
    PlimsyBubblePop() : PlimsyBubbleGame(View::Side) {}
};

}  // namespace scenes
