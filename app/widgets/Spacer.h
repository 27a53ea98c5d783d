#pragma once
#include <memory>

#include "engine/display/Image.h"

namespace sprites {

// An invisible gap for layouts: the transparent "Spacer" picture stretched to a size.
class Spacer : public engine::Image {
  public:
    // Without a texture the main atlas's "Spacer" is used.
    static std::shared_ptr<Spacer> create(float width = 1, float height = 1,
                                          engine::TexturePtr texture = nullptr);

  protected:
    explicit Spacer(engine::TexturePtr texture);
};

}  // namespace sprites
