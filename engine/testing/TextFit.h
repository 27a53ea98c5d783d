#pragma once
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine::text {
class TextField;
}

namespace engine::testing {

// How the laid-out text of a field fills its box, in the field's own units.
struct TextMetrics {
    float boxWidth = 0, boxHeight = 0;    // the box the field was given
    float textWidth = 0, textHeight = 0;  // what its text takes once laid out
    float lineHeight = 0;
    float fontSize = 0;  // the size used, after any shrinking
    int lines = 0;       // lines that hold text
};
TextMetrics textMetrics(text::TextField& field);

// Every visible text field under `root` whose text spills out of its box, or that wraps onto a
// second line in a box only one line high; one readable sentence per fault, naming the text and
// where it sits. Empty fields are never at fault.
std::vector<std::string> textFitProblems(DisplayObject& root);

}  // namespace engine::testing
