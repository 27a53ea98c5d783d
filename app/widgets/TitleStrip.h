#pragma once
#include <memory>

#include "engine/display/DisplayObjectContainer.h"

namespace sprites {

class PlimsyBabyTitle;

// The animated title as one row of a scroll list: a strip as wide as the list with the title
// where it was put. The strip always takes the room of the title at rest, so the bobbing and
// the pop-in never shift the rows below it.
class TitleStrip : public engine::Sprite {
  public:
    // `title` must be initialised (its layers built) before it is handed in.
    static std::shared_ptr<TitleStrip> create(std::shared_ptr<PlimsyBabyTitle> title, float width);

    engine::Rect getBounds(const engine::DisplayObject* targetSpace) const override;

  protected:
    TitleStrip() = default;

  private:
    engine::Rect extent_;
};

}  // namespace sprites
