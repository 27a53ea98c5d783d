/*
 * Creates the bubble game in its side view, initialised before it is returned.
 */
#include "activities/bubbles/PlimsyBubblePop.h"

namespace scenes {

std::shared_ptr<PlimsyBubblePop> PlimsyBubblePop::create() {
    auto s = std::shared_ptr<PlimsyBubblePop>(new PlimsyBubblePop());
    s->initActivity(setupFor(View::Side));
    return s;
}

}  // namespace scenes
