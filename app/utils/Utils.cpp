/*
 * Builds a bordered box out of coloured quads, and ties drop shadows to the shadows setting, which
 * is read at each call and not stored here. It also answers whether a touch on an object has
 * ended.
 */
#include "utils/Utils.h"

#include "engine/display/Quad.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/input/TouchEvent.h"
#include "settings/Settings.h"

namespace utils {

std::shared_ptr<engine::MeshBatch> Utils::getBoxWithBorder(float width, float height,
                                                           std::uint32_t fillColor,
                                                           std::uint32_t borderColor,
                                                           float thickness) {
    auto box = engine::MeshBatch::create();
    auto add = [&](float x, float y, float w, float h, std::uint32_t color) {
        auto q = engine::Quad::create(w, h, color);
        q->setPosition(x, y);
        box->addQuad(*q);
    };
    // The fill goes in first and the strips after it, so the border is drawn over the fill. The
    // strips lie inside the box: with width 100 and thickness 2 the right one starts at 98 and
    // ends at 100.
    add(0, 0, width, height, fillColor);
    add(0, 0, thickness, height, borderColor);                  // left
    add(0, 0, width, thickness, borderColor);                   // top
    add(width - thickness, 0, thickness, height, borderColor);  // right
    add(0, height - thickness, width, thickness, borderColor);  // bottom
    box->setAlpha(0.6f);
    return box;
}

std::shared_ptr<engine::DropShadowFilter> Utils::shadow(float distance, float angle,
                                                        std::uint32_t color, float alpha,
                                                        float blur, float resolution) {
    if (!Settings::hasShadows()) return nullptr;
    return engine::DropShadowFilter::create(distance, angle, color, alpha, blur, resolution);
}

bool Utils::doShadows() {
    return Settings::hasShadows();
}

void Utils::doShadows(bool on) {
    Settings::hasShadows(on);
}

bool Utils::touchHasEnded(const engine::DisplayObject* object, const engine::TouchEvent& event) {
    // The cast gives null when the event has no current target or the target is no display object,
    // and the answer is then false.
    if (!object) object = dynamic_cast<const engine::DisplayObject*>(event.currentTarget());
    if (!object) return false;
    return event.getTouch(object, engine::TouchPhase::Ended) != nullptr;
}

}  // namespace utils
