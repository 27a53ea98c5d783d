#pragma once
#include <memory>

#include "engine/display/DisplayObject.h"

namespace engine {
class Stage;
}

namespace engine::ui {

// Pop-ups live in one layer that stays above everything else on the stage. A modal pop-up
// gets an overlay under it that takes every touch aimed at what lies below.
class PopUpManager {
  public:
    // `stage` null: the current stage. Throws std::logic_error without one.
    static void addPopUp(const DisplayObjectPtr& popUp, bool modal = true, bool centered = true,
                         Stage* stage = nullptr);
    static void removePopUp(DisplayObject* popUp, bool dispose = false);
    static bool isPopUp(const DisplayObject* popUp);
    // True for the topmost modal pop-up and anything above it.
    static bool isTopLevelPopUp(const DisplayObject* popUp);
    static void centerPopUp(DisplayObject* popUp);
    static int popUpCount(Stage* stage = nullptr);
};

}  // namespace engine::ui
