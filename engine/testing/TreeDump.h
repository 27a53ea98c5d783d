#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine::testing {

// The display tree as JSON: {"type","name","text","x","y","bounds":[x,y,w,h],"visible","alpha",
// "touchable","rotation","scaleX","scaleY","color","children"}; bounds in stage units, visible
// only when every ancestor is visible. A control (every ui control, every picture button, the
// colour picker) adds "enabled", true only when it and every control around it are enabled. A
// text field adds "textBox" [w,h] (its box), "textSize" [w,h] (its laid-out text), "textLines"
// and "lineHeight", in its own units.
std::string dumpTree(DisplayObject& root);

// Every object under `root` (itself included) in tree-dump order that is visible (with all its
// ancestors) and satisfies `pred`.
std::vector<DisplayObject*> findVisible(DisplayObject& root,
                                        const std::function<bool(DisplayObject&)>& pred);

// True when the object and every ancestor are visible.
bool isShown(const DisplayObject& object);

}  // namespace engine::testing
