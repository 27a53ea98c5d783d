#include "widgets/TitleStrip.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "widgets/PlimsyBabyTitle.h"

namespace sprites {

std::shared_ptr<TitleStrip> TitleStrip::create(std::shared_ptr<PlimsyBabyTitle> title,
                                               float width) {
    auto s = std::shared_ptr<TitleStrip>(new TitleStrip());
    // Every layer is as large as the whole title, so one layer's picture is the title's size.
    const float h = title->layer(0)->texture()->height() * title->scaleEnd;
    const float top = title->doCenter ? title->titleY - h / 2 : static_cast<float>(title->titleY);
    // The strip reaches from its own top edge or the title's, whichever is higher.
    const float from = std::min(0.f, top);
    s->extent_ = {0, from, width, top + h - from};
    s->addChild(std::move(title));
    return s;
}

engine::Rect TitleStrip::getBounds(const engine::DisplayObject* targetSpace) const {
    return getTransformationMatrix(targetSpace).transformRect(extent_);
}

}  // namespace sprites
