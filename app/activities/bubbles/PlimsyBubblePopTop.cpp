/*
 * Creates the bubble game in its top view, initialised before it is returned.
 */
#include "activities/bubbles/PlimsyBubblePopTop.h"

namespace scenes {

std::shared_ptr<PlimsyBubblePopTop> PlimsyBubblePopTop::create() {
    auto s = std::shared_ptr<PlimsyBubblePopTop>(new PlimsyBubblePopTop());
    s->initActivity(setupFor(View::Top));
    return s;
}

}  // namespace scenes
