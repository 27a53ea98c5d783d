#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EventDispatcher.h"
#include "settings/Settings.h"

// The quick presets: each writes a group of settings and the marks of the quick settings
// window, through the accessors of Settings (which owns the store and the defaults, and knows
// nothing of the presets). Writing is kept apart from the alerts the presets show: those are
// the controls library's modal alerts, or whatever a presenter set here shows instead (tests).
class Presets {
  public:
    // A modal alert to show: the presenter calls `onClose` once, with the label of the button
    // that closed it, or with an empty text when it was closed without a button.
    struct Alert {
        std::string title;
        std::string text;
        std::vector<std::string> buttons;
        std::function<void(const std::string& button)> onClose;
    };
    using AlertPresenter = std::function<void(Alert)>;

    static void qsSlow();
    static void qsFast();
    static void qsLarge();
    static void qsSmall();
    static void qsQuite();
    static void qsLoud();
    static void qsLeastChallenge();
    static void qsCasualChallenge();
    static void qsIntermediateChallenge();
    static void qsMostChallenge();
    // Calm: nothing floats, sways, bounces or flashes, balloons and bubbles go slowly, sounds are
    // soft, and Bubble Match's pairs carry marks as well as colours.
    static void qsCalm();
    // The activity defaults and no preset mark (Settings::qsDefault).
    static void qsDefault();
    // The defaults tuned to the processor speed measured at this start, then the alert that
    // names that speed; with `suggestCalm` (the first run), when the desktop asks for less
    // motion, that alert is followed by a question whether to use "Calm".
    static void qsAuto(bool suggestCalm = false);
    // Whether the desktop asks for less motion: PLIMSY_REDUCED_MOTION=1 or 0 says so; without
    // it, GNOME's `enable-animations` switched off does.
    static bool desktopPrefersReducedMotion();
    // The same without the alert; returns the label of the speed ("Low Speed", "Moderate
    // Speed" or "High Speed").
    static std::string applyAuto();

    // Speeds are counts of clock reads in 100 ms.
    static constexpr double LOW_SPEED_BELOW = 20000;
    static constexpr double MODERATE_SPEED_BELOW = 100000;
    static std::string speedLabel(double cpuSpeed);

    static std::string autoSettingsText(const std::string& label);
    // The alert that tells what the automatic preset did.
    static void showAutoSettings(const std::string& label);

    static std::string areYouSureText(const std::string& text);
    static std::string areYouSureTitle(const std::string& text);
    // Asks before a preset is applied; "Yes" runs the action unless the owner has died.
    static void areYouSure(std::function<void()> action, const std::string& text = "",
                           std::optional<engine::LifeToken> owner = std::nullopt);

    // Replaces the modal alert of the controls library; an empty presenter restores it.
    // Without a stage the alert is skipped (logged), and a confirmation never runs its action.
    static void setAlertPresenter(AlertPresenter presenter);
    static bool hasAlertPresenter();

  private:
    static void showAlert(Alert alert);
    static void setChallengeMark(Settings::Key mark);
    // One of Bubble Match's boards, by its place in the list of boards.
    static void setBoard(std::size_t board);
    static AlertPresenter presenter_;
};
