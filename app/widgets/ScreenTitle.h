#pragma once
#include <memory>
#include <string>

#include "engine/text/TextField.h"

namespace sprites {

// The big white title along the top edge of the guardian's screens ("Users", "Settings").
class ScreenTitle {
  public:
    // Centred across the stage at its top edge; the box grows to the height of its line, about
    // the same middle, so that no letter is cut.
    static std::shared_ptr<engine::text::TextField> create(const std::string& text);
};

}  // namespace sprites
