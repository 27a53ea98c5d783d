/*
 * Holds two lists as macros that take another macro and apply it to each entry, so one list can
 * produce constants, enumerators, accessors or tables. By itself it declares nothing: an entry
 * takes on meaning only where a list is expanded. Names such as yes, num, sizeText, RANGE or
 * kGenderNames are looked up at that place, so an expansion that uses an argument must have them
 * in reach, and the bounds must be defined before the ranges and defaults that refer to them. The
 * key names also appear in code, as in Presets, so renaming one means changing its callers.
 */
#pragma once
// Every key of the settings store, once: its name (the store's spelling, which is also the name
// of its accessors), the type its accessors read and write, which group of defaults writes it
// and with what, the values that fit it, and how a settings panel shows it. Settings, the
// panels, the advanced window and the presets all read this list; nothing else names a key.
//
//   X(name, type, group, default, fits, control, label)
//
// type     Flag (yes/no), Real, Int (a number read as a whole number), Text, or Code (a whole
//          number with accessors of its own)
// group    Mark (cleared by clearBtns), Activity (qsDefault), Global (setDefaults), User
//          (setDefaultUsers), Count (setDefaultCounts) or Startup (written by start-up only;
//          its default is unused); within a group, keys are written in the order listed
// default  the value the group writes, as the store keeps it (the sizes as texts)
// fits     ANY, RANGE(lo, hi, step) or CHOICES(values...); a stored value outside reads as
//          the default (a step is the control's, not a condition)
// control  how a panel row edits it: None, Count (stepper and slider), Size, Time and Volume
//          (sliders), Toggle, or Custom (a panel builds its own row)
// label    the row's title where a panel shows it
//
// The bounds are the names the controls and presets use: the ranges refer to them.
#define PLIMSY_SETTING_BOUNDS(B)                                                                   \
    B(BUBBLES_MIN, 5)                                                                              \
    B(BUBBLES_MAX, 200)                                                                            \
    B(BUBBLESIZE_MIN, 0.2)                                                                         \
    B(BUBBLESIZE_MAX, 1.5) B(BUBBLESPEED_MIN, 5) B(BUBBLESPEED_MAX, 45) B(BALLOONS_MIN, 5)         \
        B(BALLOONS_MAX, 500) B(BALLOONSIZE_MIN, 0.2) B(BALLOONSIZE_MAX, 1.5)                       \
            B(BALLOONSPEED_MIN, 5) B(BALLOONSPEED_MAX, 45) B(BRUSHSIZE_MIN, 0) B(BRUSHSIZE_MAX, 9) \
                B(VOLUME_MIN, 0) B(VOLUME_MAX, 1) B(COLOR_MAX, 0xFFFFFF)

// Each entry needs all seven arguments; commas inside RANGE or CHOICES are protected by their
// parentheses. Every line but the last must end in a backslash, the blank ones included, and a //
// comment inside would swallow the rest of the list. Defaults can be computed from bounds: 200 /
// 12 rounded down gives 16 bubbles, 500 / 12 gives 41 balloons, so changing a bound moves them
// too. The choices of bubbleMatchSize and bubbleMatchNumber pair up by place: the defaults 0.5 and
// 18 are both third. Change them together, or the default size and count no longer match.
#define PLIMSY_SETTING_KEYS(X)                                                                     \
    X(btnSlow, Flag, Mark, no, ANY, None, "")                                                      \
    X(btnFast, Flag, Mark, no, ANY, None, "")                                                      \
    X(btnSmall, Flag, Mark, no, ANY, None, "")                                                     \
    X(btnLarge, Flag, Mark, no, ANY, None, "")                                                     \
    X(btnQuite, Flag, Mark, no, ANY, None, "")                                                     \
    X(btnLoud, Flag, Mark, no, ANY, None, "")                                                      \
    X(btnLChallenging, Flag, Mark, no, ANY, None, "")                                              \
    X(btnCChallenging, Flag, Mark, no, ANY, None, "")                                              \
    X(btnIChallenging, Flag, Mark, no, ANY, None, "")                                              \
    X(btnMChallenging, Flag, Mark, no, ANY, None, "")                                              \
    X(btnAuto, Flag, Mark, no, ANY, None, "")                                                      \
    X(btnCalm, Flag, Mark, no, ANY, None, "")                                                      \
                                                                                                   \
    X(showToolTips, Flag, Activity, yes, ANY, Toggle, "Show Button ToolTips:")                     \
    X(hasSceneTransitions, Flag, Activity, yes, ANY, Toggle, "Use Screen Transitions:")            \
    X(hasMenuMovment, Flag, Activity, yes, ANY, Toggle, "Menus Float:")                            \
    X(hasScreenMovment, Flag, Activity, yes, ANY, None, "")                                        \
    X(hasBgMovment, Flag, Activity, yes, ANY, Toggle, "Background Movement:")                      \
    X(hasMenuParticles, Flag, Activity, yes, ANY, Toggle, "Menu particle effects:")                \
    X(hasIntroFilters, Flag, Activity, yes, ANY, Toggle, "Use Intro effects:")                     \
    X(hasObjectSway, Flag, Activity, yes, ANY, None, "")                                           \
    X(hasExplosions, Flag, Activity, yes, ANY, None, "")                                           \
    X(hasEndingDisplays, Flag, Activity, yes, ANY, None, "")                                       \
    X(hasStillHints, Flag, Activity, no, ANY, Toggle, "Still Hints:")                              \
    X(hasStillTitles, Flag, Activity, no, ANY, Toggle, "Still Titles:")                            \
                                                                                                   \
    X(hasBubbleParticle, Flag, Activity, no, ANY, Toggle, "Show Target Effect:")                   \
    X(hasBubbleRespawn, Flag, Activity, yes, ANY, Toggle, "Respawn Bubbles:")                      \
    X(hasColoredBubbles, Flag, Activity, yes, ANY, Toggle, "Color Popping Bubbles:")               \
    X(hasTransparentBubbles, Flag, Activity, yes, ANY, None, "")                                   \
    X(hasSolidBubbles, Flag, Activity, yes, ANY, None, "")                                         \
    X(hasParticleBubbles, Flag, Activity, yes, ANY, Toggle, "Particle Bubbles:")                   \
    X(bubbleSizeMin, Real, Activity, sizeText(0.375), RANGE(BUBBLESIZE_MIN, BUBBLESIZE_MAX, 0.1),  \
      Size, "Min Bubble Size:")                                                                    \
    X(bubbleSizeMax, Real, Activity, sizeText(0.75), RANGE(BUBBLESIZE_MIN, BUBBLESIZE_MAX, 0.1),   \
      Size, "Max Bubble Size:")                                                                    \
    X(bubbleSpeedMin, Real, Activity, num(15), RANGE(BUBBLESPEED_MIN, BUBBLESPEED_MAX, 1), Time,   \
      "Min Bubble Time on Screen:")                                                                \
    X(bubbleSpeedMax, Real, Activity, num(40), RANGE(BUBBLESPEED_MIN, BUBBLESPEED_MAX, 1), Time,   \
      "Max Bubble Time on Screen:")                                                                \
    X(bubblesMax, Real, Activity, num(std::floor(BUBBLES_MAX / 12)),                               \
      RANGE(BUBBLES_MIN, BUBBLES_MAX, 1), Count, "Maximum Bubbles:")                               \
                                                                                                   \
    X(hasColoredBubbleMatch, Flag, Activity, yes, ANY, Toggle, "Color Matching Bubbles:")          \
    X(hasParticleBubbleMatch, Flag, Activity, yes, ANY, None, "")                                  \
    X(bubbleMatchSize, Real, Activity, num(0.5), CHOICES(0.8, 0.63, 0.5, 0.32), None, "")          \
    X(bubbleMatchNumber, Int, Activity, num(18), CHOICES(8, 10, 18, 36), Custom,                   \
      "Matching Bubble Count:")                                                                    \
    X(hasBubbleMatchFlipped, Flag, Activity, yes, ANY, Toggle, "Flip Matching Bubbles:")           \
    X(hasBubbleMatchShapes, Flag, Activity, no, ANY, Toggle, "Pair Marks:")                        \
                                                                                                   \
    X(hasBalloonParticle, Flag, Activity, no, ANY, Toggle, "Show Target Effect:")                  \
    X(hasBalloonRespawn, Flag, Activity, no, ANY, Toggle, "Respawn Balloons:")                     \
    X(hasTransparentBallons, Flag, Activity, yes, ANY, Toggle, "Transperent Balloons:")            \
    X(hasSolidBallons, Flag, Activity, yes, ANY, None, "")                                         \
    X(hasParticleBallons, Flag, Activity, yes, ANY, None, "")                                      \
    X(balloonSizeMin, Real, Activity, sizeText(0.375),                                             \
      RANGE(BALLOONSIZE_MIN, BALLOONSIZE_MAX, 0.1), Size, "Min Balloon Size:")                     \
    X(balloonSizeMax, Real, Activity, sizeText(1.5), RANGE(BALLOONSIZE_MIN, BALLOONSIZE_MAX, 0.1), \
      Size, "Max Balloon Size:")                                                                   \
    X(balloonSpeedMin, Real, Activity, num(15), RANGE(BALLOONSPEED_MIN, BALLOONSPEED_MAX, 1),      \
      Time, "Min Balloon Time on Screen:")                                                         \
    X(balloonSpeedMax, Real, Activity, num(40), RANGE(BALLOONSPEED_MIN, BALLOONSPEED_MAX, 1),      \
      Time, "Max Balloon Time on Screen:")                                                         \
    X(balloonsMax, Real, Activity, num(std::floor(BALLOONS_MAX / 12)),                             \
      RANGE(BALLOONS_MIN, BALLOONS_MAX, 1), Count, "Maximum Balloons:")                            \
    X(hasBalloonNudging, Flag, Activity, yes, ANY, Toggle, "Nudge Balloons:")                      \
                                                                                                   \
    X(brushSize, Real, Activity, num(5), RANGE(BRUSHSIZE_MIN, BRUSHSIZE_MAX, 1), Custom,           \
      "Brush Size:")                                                                               \
    X(hasPaintParticle, Flag, Activity, yes, ANY, Toggle, "Show Particle Effect:")                 \
    X(hasPaintRandomColors, Flag, Activity, yes, ANY, Toggle, "Random Colors:")                    \
    X(paintColor1, Int, Activity, num(0xFF0000), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor2, Int, Activity, num(0x00FF00), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor3, Int, Activity, num(0x0000FF), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor4, Int, Activity, num(0x00FFFF), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor5, Int, Activity, num(0xFF00FF), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor6, Int, Activity, num(0x00FF00), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor7, Int, Activity, num(0x800000), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor8, Int, Activity, num(0x808000), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor9, Int, Activity, num(0x800080), RANGE(0, COLOR_MAX, 1), None, "")                 \
    X(paintColor10, Int, Activity, num(0xC0C0C0), RANGE(0, COLOR_MAX, 1), None, "")                \
                                                                                                   \
    X(hasMenuProtection, Flag, Global, yes, ANY, Toggle, "Protect Menus:")                         \
    X(showEULA, Flag, Global, yes, ANY, None, "")                                                  \
    X(cpuSpeed, Real, Global, num(0), ANY, None, "")                                               \
    X(cpuSpeedOld, Real, Global, num(0), ANY, None, "")                                            \
    X(timesRan, Real, Global, num(0), ANY, None, "")                                               \
    X(firstRunThisVer, Flag, Global, yes, ANY, None, "")                                           \
    X(hasShadows, Flag, Global, yes, ANY, Toggle, "Use Shadows:")                                  \
    X(benchmark, Real, Global, num(0), ANY, None, "")                                              \
    X(hasSound, Flag, Global, yes, ANY, None, "")                                                  \
    X(hasMusic, Flag, Global, yes, ANY, None, "")                                                  \
    X(volumeMenu, Real, Global, num(0.5), RANGE(VOLUME_MIN, VOLUME_MAX, 0.1), Volume,              \
      "Menu Sound:")                                                                               \
    X(volume, Real, Global, num(0.5), RANGE(VOLUME_MIN, VOLUME_MAX, 0.1), Volume, "Global Sound:") \
                                                                                                   \
    X(totName, Text, User, text("Toddler"), ANY, None, "")                                         \
    X(totAgeInMonths, Real, User, num(16), ANY, None, "")                                          \
    X(totGender, Int, User, num(0), RANGE(0, lastIndex(kGenderNames), 1), None, "")                \
    X(totFavGame, Int, User, num(0), RANGE(0, lastIndex(kFavGameNames), 1), None, "")              \
    X(parentName, Text, User, text("Guardian"), ANY, None, "")                                     \
    X(parentAge, Real, User, num(29), ANY, None, "")                                               \
    X(parentGender, Int, User, num(1), RANGE(0, lastIndex(kGenderNames), 1), None, "")             \
    X(parentFavGame, Int, User, num(0), RANGE(0, lastIndex(kFavGameNames), 1), None, "")           \
                                                                                                   \
    X(runCount, Real, Count, num(0), ANY, None, "")                                                \
    X(introCount, Real, Count, num(0), ANY, None, "")                                              \
    X(slideOutCount, Int, Count, num(0), ANY, None, "")                                            \
    X(bubblePopCount, Real, Count, num(0), ANY, None, "")                                          \
    X(bubblePopTopCount, Real, Count, num(0), ANY, None, "")                                       \
    X(bubbleMatchCount, Real, Count, num(0), ANY, None, "")                                        \
    X(balloonPopCount, Real, Count, num(0), ANY, None, "")                                         \
    X(paintCount, Real, Count, num(0), ANY, None, "")                                              \
    X(settingsCount, Real, Count, num(0), ANY, None, "")                                           \
    X(userInfoCount, Real, Count, num(0), ANY, None, "")                                           \
    X(benchmarkCount, Int, Count, num(0), ANY, None, "")                                           \
    X(aboutCount, Int, Count, num(0), ANY, None, "")                                               \
                                                                                                   \
    X(version, Text, Startup, text(""), ANY, None, "")                                             \
    X(firstRun, Code, Startup, num(0), ANY, None, "")
