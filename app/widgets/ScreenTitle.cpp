/*
 * Builds a ready-made text field whose position makes up for its scale and its growth.
 */
#include "widgets/ScreenTitle.h"

#include "engine/filters/DropShadowFilter.h"
#include "utils/Utils.h"

namespace sprites {

namespace {
constexpr float kStageW = 960, kWidth = 280, kHeight = 66, kScale = 1.5f;
}

std::shared_ptr<engine::text::TextField> ScreenTitle::create(const std::string& text) {
    auto title = engine::text::TextField::create(kWidth, kHeight, text, "snapLarge", 51, 0xFFFFFF);
    title->growHeightToFit();
    title->setScale(kScale);
    // Needs the grown height. The scaled width is 420, so x is 270; a field grown from 66 to 80
    // moves up by 10.5.
    title->setPosition((kStageW - kWidth * kScale) / 2,
                       -(title->fieldHeight() - kHeight) * kScale / 2);
    title->setFilter(utils::Utils::shadow(8));
    title->setTouchable(false);
    return title;
}

}  // namespace sprites
