#pragma once
#include <memory>
#include <string>
#include <vector>

#include "shell/Scene.h"

namespace engine {
class ParticleSystem;
class FragmentFilter;
namespace text {
class TextField;
}
namespace ui {
class Alert;
class Button;
class ScrollContainer;
class LayoutGroup;
}  // namespace ui
}  // namespace engine
namespace sprites {
class PlimsyBabyTitle;
class VDButton;
}  // namespace sprites
namespace scenes::components {
class PopUpTV;
}

namespace scenes {

// The page for technical support: version, device and driver facts, the last benchmark with a
// button that runs it, and "Clear Data". Touching the heading once adds every stored setting and
// the credits.
class About : public Scene {
public:
    static std::shared_ptr<About> create();
    ~About() override;

    // Lines of the device table, label and value, left column then right column.
    struct Line {
        std::string label, value;
    };
    static std::vector<Line> leftColumn();
    static std::vector<Line> rightColumn();
    // The graphics driver: vendor, renderer and GL version.
    static std::string driverInfo();

    // The stored-settings table and credits, as touching the heading adds them (once).
    void showDetails();
    bool showsDetails() const { return detailsShown_; }
    // "Clear Data": the confirmation, as the button shows it once a grown-up has passed the
    // parental gate.
    void confirmClearData();

    // How the app ends after "Clear Data" on platforms that can close it; by default the
    // running app's quit. A platform that cannot close an app starts over as a first run.
    static std::function<void()>& closeApp();

    // Elements, for tests.
    engine::ui::ScrollContainer& scrollList() const { return *list_; }
    engine::text::TextField* heading() const { return heading_.get(); }
    engine::ui::LayoutGroup* settingsTable() const { return table_.get(); }
    components::PopUpTV* popUp() const { return popUp_.get(); }
    engine::ui::Button* clearButton() const { return clearBtn_.get(); }
    std::shared_ptr<engine::ui::Alert> clearAlert() const { return clearAlert_.lock(); }

    void dispose() override;

protected:
    About() = default;

private:
    void init();
    void buildList();
    void showPopUp();
    void startOpening();
    void clearAllData();
    void addSettingsTable();
    void addCredits();
    bool filtersAllowed() const;

    std::shared_ptr<engine::ParticleSystem> particles_;
    std::shared_ptr<engine::ui::ScrollContainer> list_;
    std::shared_ptr<engine::text::TextField> heading_;
    std::shared_ptr<sprites::PlimsyBabyTitle> title_;
    std::shared_ptr<engine::ui::LayoutGroup> table_;
    std::shared_ptr<components::PopUpTV> popUp_;
    std::shared_ptr<engine::ui::Button> clearBtn_;
    std::weak_ptr<engine::ui::Alert> clearAlert_;
    bool detailsShown_ = false;
};

}  // namespace scenes
