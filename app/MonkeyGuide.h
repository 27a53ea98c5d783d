#pragma once
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/testing/Monkey.h"

namespace utils {

// What the monkey needs to know of this app: its screens by navigation name, an activity's
// menu lit with protection on or off, the guardian's advanced window and the parental gate; and
// the two ways a grown-up gets through the child locks: out of an activity through its menu
// (the handle pulled past its mark, the power button when protected, the home button; now and
// then the lock button on the way), and the main menu's settings button held for its time.
class MonkeyGuide : public engine::testing::MonkeyGuide {
  public:
    static constexpr const char* kLeave = "leave";
    static constexpr const char* kSettingsHold = "settings-hold";

    std::vector<std::string> screensShowing(engine::Stage& stage) override;
    std::vector<std::string> everyScreen() override;
    std::vector<std::string> errands(engine::Stage& stage) override;
    void beginErrand(const std::string& errand, bool toggle) override;
    std::string nextStep(engine::Stage& stage) override;
    bool endsOrWipes(const std::string& title) override;
    std::string checkAnswer(engine::testing::ScriptHost& host, const std::string& title) override;

    // The name of an activity's lit menu, with protection on or off.
    static std::string menuName(const std::string& activity, bool protectedMenu);

  private:
    std::string leaveStep(engine::Stage& stage);
    std::string holdStep(engine::Stage& stage);

    std::string errand_;
    bool toggle_ = false, toggled_ = false, done_ = false;
    int phase_ = 0, pulls_ = 0, waits_ = 0;
    engine::Point holdAt_;
};

}  // namespace utils
