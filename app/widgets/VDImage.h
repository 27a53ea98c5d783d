#pragma once
#include <memory>

#include "engine/display/Image.h"

namespace sprites {

// An image whose position is that of its centre; it turns and scales about its centre.
class VDImage : public engine::Image {
  public:
    static std::shared_ptr<VDImage> create(engine::TexturePtr texture);

  protected:
    explicit VDImage(engine::TexturePtr texture);
};

using VDImagePtr = std::shared_ptr<VDImage>;

}  // namespace sprites
