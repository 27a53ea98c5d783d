#pragma once
#include <memory>
#include <string>

#include "engine/ui/LayoutGroup.h"

namespace sprites {
class VDButton;
}

namespace scenes::components {

// The green title strip of the settings windows, with a help button that opens the section's
// page on the maker's site.
class SettingsHeading {
  public:
    static constexpr float WIDTH = 660, HEIGHT = 70;

    struct Built {
        engine::ui::LayoutGroupPtr strip;
        std::shared_ptr<sprites::VDButton> help;
    };
    // `helpPath` is a path on the maker's site. The shadow falls from the whole strip, or only
    // from its title and button.
    static Built create(const std::string& title, const std::string& helpPath,
                        bool shadowOnStrip);
};

}  // namespace scenes::components
