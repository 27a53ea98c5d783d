#pragma once
#include <string>
#include <vector>

// Every text the user sees, by entry name. The long texts are lists of paragraphs; an empty
// first paragraph is the top margin of the pop-up that shows it, and the markers in
// welcomText ("CHILDPROOF", "WEBSITE") are where the welcome screen puts its link buttons.
// Entries that are not const could be changed at run time; nothing changes them.
class Txt {
  public:
    // Labels and titles.
    static const std::string vdkinlets;
    static const std::string appTitle;
    static const std::string free;
    static const std::string presents;
    static const std::string version;
    static const std::string yes;
    static const std::string no;
    static const std::string ok;
    static const std::string selectAnItem;
    static const std::string settings;
    static const std::string welcome;
    static const std::string firstTimeRunning;
    static const std::string scrollUp;
    static const std::string quickSettings;
    static const std::string autoSettings;
    static const std::string defaultSettings;
    static const std::string slowDevice;
    static const std::string fastDevice;
    static const std::string smallObjects;
    static const std::string largeObjects;
    static const std::string slownDevice;
    static const std::string fastnDevice;
    static const std::string smallnObjects;
    static const std::string largenObjects;
    static const std::string lowVolume;
    static const std::string hiVolume;
    static const std::string leastChallenging;
    static const std::string casualChallenge;
    static const std::string intermediateChallenge;
    static const std::string mostChallenging;
    static const std::string aboutTitle;
    static const std::string userInfoTitle;
    static const std::string users;
    static const std::string guardian;
    static const std::string child;
    static const std::string firstName;
    static const std::string age;
    static const std::string gender;
    static const std::string favorite;
    static const std::string years;
    static const std::string months;
    static const std::string paint;
    static const std::string erase;
    static const std::string paintIntro;
    static const std::string paintActivity;
    static const std::string clearScreen;
    static const std::string balloonPopActivity;
    static const std::string bubblePopActivity;
    static const std::string bubblePopTopActivity;
    static const std::string bubbleMatchActivity;

    // Tooltips and help lines.
    static const std::string homeBtnTip;
    static const std::string settingBtnTip;
    static const std::string closeAppBtnTip;
    static const std::string closeBtnTip;
    static const std::string userBtnTip;
    static const std::string soundBtnTip;
    static const std::string musicBtnTip;
    static const std::string protectBtnTip;
    static const std::string infoBtnTip;
    static const std::string infoBtnScrTip;
    static const std::string testsBtnTip;
    static const std::string advancedSettingBtnTip;
    static const std::string welcomeBtnTip;
    static const std::string aboutBtnTip;
    static const std::string settingHelpTip;
    static const std::string slideOutPowerTip;
    static const std::string slideOutHomeTip;
    static const std::string disableToolTips;
    static const std::string rememberQuickSets;
    static const std::string slideOutTip;

    // Alerts.
    static std::string closeApp;
    static std::string closeAppTxt;
    static const std::string changeSettings;
    static const std::string clearAllDataT;
    static const std::string clearAllData;
    static const std::string clearScreenQ;
    static const std::string newPainting;
    static const std::string calm;
    static const std::string reducedMotionQ;
    static const std::string newPaintingQ;
    static const std::string galleryTitle;
    static const std::string galleryNote;
    static const std::string galleryEmpty;
    static const std::string galleryBtnTip;
    static const std::string fullScreenBtn;
    static const std::string galleryBackTip;
    static const std::string galleryExport;
    static const std::string galleryDelete;
    static const std::string galleryClose;
    static const std::string galleryExported;
    static const std::string galleryExportFailed;
    static const std::string galleryDeleteQ;
    static std::string EULATitle;
    static std::string noEULA;
    static std::string noEULATxt;

    // "First Time running version\n", the version and " of".
    static std::string firstTimeRunningVer(const std::string& version);

    // Credits of the about screen. The entries keep their names; what they credit is the
    // software, fonts and tools this build is really made with.
    static std::string credits;
    static std::string creditsTweening;
    static std::string creditsDisplay;
    static std::string creditsRuntime;
    static std::string creditsInterstitials;
    static std::string creditsAdExtension;
    static std::string creditsArt;

    // Long texts.
    static const std::vector<std::string> welcomText;
    static const std::vector<std::string> EULA;
    static const std::vector<std::string> settingsIntroText;
    static const std::vector<std::string> aboutText;
    static const std::vector<std::string> userIntroText;
    static const std::vector<std::string> paintIntroText;
    static const std::vector<std::string> balloonPopIntroText;
    static const std::vector<std::string> bubblesPopIntroText;
    static const std::vector<std::string> bubblesPopTopIntroText;
    static const std::vector<std::string> bubblesMatchIntroText;

    // The parental gate and the guardian's hold-to-open settings button.
    static const std::string gateTitle;
    // "What is two thousand four hundred plus seventeen?" for 2400 and 17 (numbers from 0 to
    // 9999, written out).
    static std::string gateQuestion(int a, int b);
    static const std::string gateClear;
    static const std::string gateWait;
    static const std::string gateOpensWebPage;
    static const std::string gateClearsData;
    static const std::string holdSettingsHint;
};
