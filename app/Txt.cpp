/*
 * Holds the wording the app shows: short labels, button tips, questions for alerts, credits, long
 * introductions and the sum asked by the parental gate. Nearly all of it is plain data, built once
 * before main runs; just firstTimeRunningVer and gateQuestion put text together on each call. As
 * these are std::string objects and not compile-time constants, static objects in other source
 * files must not read them while they are being built themselves, because the order between files
 * is not fixed. Long texts are lists with one paragraph to an entry, and labels quoted inside them
 * are typed out again, so a renamed button has to be changed in both places.
 */
#include "Txt.h"


// --- labels and titles ---------------------------------------------------------------------

const std::string Txt::vdkinlets = "Vandrel Kinlets";
// The product name is typed out again in aboutTitle, closeApp, the credits and the long texts.
// None of them is built from this string, so changing it here alone leaves the others with the old
// name.
const std::string Txt::appTitle = "Plimsy Baby";
// Inside Txt's own functions the bare name free means this string and hides the C library function
// of the same name. Elsewhere it is reached as Txt::free and the two do not meet.
const std::string Txt::free = "Free";
const std::string Txt::presents = "presents";
const std::string Txt::version = "Version";
const std::string Txt::yes = "Yes";
const std::string Txt::no = "No";
const std::string Txt::ok = "OK";
const std::string Txt::selectAnItem = "Select an Item";
const std::string Txt::settings = "Settings";
const std::string Txt::welcome = "Welcome";
const std::string Txt::firstTimeRunning = "First Time running";
const std::string Txt::scrollUp = "Scroll up for more information";
const std::string Txt::quickSettings = "Quick Settings";
const std::string Txt::autoSettings = "Auto Settings";
const std::string Txt::defaultSettings = "Default Settings";
const std::string Txt::slowDevice = "Slow Device";
const std::string Txt::fastDevice = "Fast Device";
const std::string Txt::smallObjects = "Small Objects";
const std::string Txt::largeObjects = "Large Objects";
// These four repeat the labels just above with a line break in place of the space, for places that
// need two short lines. Nothing ties the pairs together, so a change of wording has to be made in
// both forms.
const std::string Txt::slownDevice = "Slow\nDevice";
const std::string Txt::fastnDevice = "Fast\nDevice";
const std::string Txt::smallnObjects = "Small\nObjects";
const std::string Txt::largenObjects = "Large\nObjects";
const std::string Txt::lowVolume = "Low Volume";
const std::string Txt::hiVolume = "Hi Volume";
// The four challenge labels run from easiest to hardest. settingsIntroText describes them in the
// same order and repeats their words, so a renamed or added level needs a change there too.
const std::string Txt::leastChallenging = "Least Challenging";
const std::string Txt::casualChallenge = "Casual Challenge";
const std::string Txt::intermediateChallenge = "Intermediate Challenge";
const std::string Txt::mostChallenging = "Most Challenging";
const std::string Txt::aboutTitle = "About Plimsy Baby";
const std::string Txt::userInfoTitle = "User Information";
const std::string Txt::users = "Users";
const std::string Txt::guardian = "Guardian";
const std::string Txt::child = "Child";
// The colon belongs to the text in this label and the next three. Code that adds its own would
// show two, and using one of them as a heading would show a stray colon.
const std::string Txt::firstName = "First Name:";
const std::string Txt::age = "Age:";
const std::string Txt::gender = "Gender:";
const std::string Txt::favorite = "Favorite:";
const std::string Txt::years = "Years";
const std::string Txt::months = "Months";
const std::string Txt::paint = "Paint";
const std::string Txt::erase = "Erase";
// The line break is placed by hand, so a longer wording needs its break moved as well. The range
// of 1 to 10 fingers is told again in paintIntroText.
const std::string Txt::paintIntro = "Touch the screen with\n1 to 10 fingers to paint!";
const std::string Txt::paintActivity = "10 Finger Paint";
const std::string Txt::clearScreen = "Clear Painting";
const std::string Txt::balloonPopActivity = "Balloon Pop";
const std::string Txt::bubblePopActivity = "Bubble Pop";
// The whole of bubblePopActivity is the beginning of this title. Code that tells activities apart
// by title must compare the full string, because a test for "starts with" or "contains" would take
// this one for the other.
const std::string Txt::bubblePopTopActivity = "Bubble Pop Top";
const std::string Txt::bubbleMatchActivity = "Bubble Match";

// --- tooltips and help lines ---------------------------------------------------------------

const std::string Txt::homeBtnTip =
    "Touch the Home button to go to the main activity selection screen.";
const std::string Txt::settingBtnTip = "Touch this button to go to the settings screen.";
const std::string Txt::closeAppBtnTip =
    "Touch this button to exit the application and return to your device's home screen.";
const std::string Txt::closeBtnTip = "Touch this button to close this window.";
const std::string Txt::userBtnTip = "Touch the User button to go to the User information screen.";
const std::string Txt::soundBtnTip = "Touch this button to toggle ALL sounds ON & OFF.";
// The compiler joins neighbouring string pieces with nothing between them, so a piece that stops
// in mid-sentence must end with its own space. Here the space after NOT is what keeps it apart
// from the next word; the same holds for each broken sentence further down.
const std::string Txt::musicBtnTip =
    "Touch this button to toggle background music ON & OFF.\nNote: Background music is NOT "
    "implemented yet.";
const std::string Txt::protectBtnTip =
    "Touch this button to toggle the child protection of the slide-out windows ON & OFF.";
const std::string Txt::infoBtnTip =
    "Touch this button to show the Introduction Window for this activity again.";
const std::string Txt::infoBtnScrTip =
    "Touch this button to show the Introduction Window for this screen again.";
const std::string Txt::testsBtnTip =
    "Touch this button to bring up the Test Menu.\n(This is only shown in debug mode.)";
// One button works both ways, so the tip names both destinations and can stay the same whichever
// window is showing. settingsIntroText explains the same toggle to the reader.
const std::string Txt::advancedSettingBtnTip =
    "Touch this button to toggle between the Quick Settings and Advanced Settings.";
const std::string Txt::welcomeBtnTip =
    "Touch this button to go to the initial welcome screen that was shown the first time the "
    "application was ran.";
const std::string Txt::aboutBtnTip = "Touch this button to go to the about screen.";
const std::string Txt::settingHelpTip =
    "Press this button to view help information on the various buttons found on this screen.";
const std::string Txt::slideOutPowerTip =
    "Touch this power button to turn on the slide-out window if child protection is ON.";
// The two line breaks in a row set the note apart as a paragraph of its own, within a single
// string.
const std::string Txt::slideOutHomeTip =
    "Touch this Home button to go back to the main activity selection screen.\n\nNote: The "
    "controls below will scroll, if there are more than will fit in the window.";
// Made to be put after another tip: it begins with two line breaks, which give the blank line
// between the tip and this note. Shown by itself it would start with empty lines.
const std::string Txt::disableToolTips =
    "\n\nNote: Button tool tips can be disabled in the advanced setting screen.";
// Unlike disableToolTips this has no leading line breaks, so code that adds it to another text has
// to bring the separation itself.
const std::string Txt::rememberQuickSets =
    "Remember, you can use the Quick Set buttons found on Settings Screen to change multiple "
    "settings with just one click.";

// Describes the gestures step by step: the pull past the centre, the power button, the nudge that
// closes, and the lock button. The text is not derived from the window's code, so if the distance,
// the side or the order of steps changes there, this has to be rewritten by hand. Double line
// breaks divide it into three paragraphs.
const std::string Txt::slideOutTip =
    "To open the slide-out window, put your finger on the handle and pull it to the right. "
    "With child protection ON, pull the handle past the centre of the screen, then press the "
    "power button at the bottom of the window to switch its screen on.\n\n"
    "To close the window, nudge the handle again, or touch the dark screen before it is "
    "switched on. Child protection is turned ON and OFF with the lock button in the window or "
    "in the advanced settings.\n\n"
    "Tip: start your pull just off the left edge of the screen and the handle is easier to "
    "catch. The long pull keeps a small child from opening the menu by accident.";

// --- alerts --------------------------------------------------------------------------------

std::string Txt::closeApp = "Exit Plimsy Baby";
// Declared without const, like closeApp, the agreement alerts and the credits, so other code is
// able to assign to it. Do not count on these strings still holding the wording given here after
// start-up.
std::string Txt::closeAppTxt =
    "Are you sure you wish to exit Plimsy Baby and return to your home screen?";
const std::string Txt::changeSettings = "Are you sure you wish to change\nthe settings";
const std::string Txt::clearAllDataT = "Clear ALL Data";
// The question that goes with the title clearAllDataT. It speaks of everything, which is wider
// than the Default Settings button: settingsIntroText promises that the user information survives
// that one. Keep the two wordings apart.
const std::string Txt::clearAllData =
    "Are you sure you wish to clear all the data and restore everything to the factory "
    "defaults?";
// Speaks only of clearing, and does not say that the painting is kept. newPaintingQ is the
// question that promises a copy in the gallery, so the two cannot be exchanged.
const std::string Txt::clearScreenQ = "Are you sure you wish to clear your current painting?";
const std::string Txt::newPainting = "New Painting";
const std::string Txt::calm = "Calm";
// The word in quotes repeats the label in calm, and has to be changed with it for the reader to
// find the setting. The rest lists what that choice alters, so it must follow the settings it
// really applies.
const std::string Txt::reducedMotionQ =
    "This computer is set to show less motion. Use the \"Calm\" settings: nothing floating, "
    "bouncing or flashing, slower balloons and bubbles, softer sounds?";
const std::string Txt::galleryTitle = "Gallery";
// The limit of 100 is typed into the sentence and not read from the gallery's code, so both must
// be changed together. By this text, keeping painting number 101 drops the oldest and leaves 100.
// The order it tells of, newest first, is likewise a promise the gallery has to keep.
const std::string Txt::galleryNote =
    "Newest first, the one on the chalkboard now leading. The gallery keeps the 100 newest "
    "paintings: when one more is kept, the oldest goes.";
// The activity's name is written here with a word for the number, while paintActivity uses digits.
// A search for one spelling does not find the other, so look for both when renaming it.
const std::string Txt::galleryEmpty =
    "No paintings yet. What a child paints in Ten Finger Paint shows here.";
const std::string Txt::galleryBtnTip = "The child's paintings";
const std::string Txt::fullScreenBtn = "Full Screen";
const std::string Txt::galleryBackTip = "Back to the settings";
const std::string Txt::galleryExport = "Export as PNG";
const std::string Txt::galleryDelete = "Delete";
const std::string Txt::galleryClose = "Close";
// Ends with a space on purpose, because the name of the saved file is meant to follow directly.
// Trimming it would run the two together.
const std::string Txt::galleryExported = "Saved as ";
// A complete sentence, unlike galleryExported, so nothing needs to be added after it.
const std::string Txt::galleryExportFailed = "The painting could not be written to the pictures folder.";
const std::string Txt::galleryDeleteQ = "Delete this painting for good? It cannot be brought back.";
// Promises two things in one answer, that the painting is stored and that the board is then
// emptied. Code acting on a yes has to store first, since after the clearing there is nothing left
// to keep.
const std::string Txt::newPaintingQ =
    "Keep this painting in the gallery and start a new one on a clean chalkboard?";
std::string Txt::EULATitle = "Vandrel LLC EULA";
std::string Txt::noEULA = "EULA Rejected";
// The closing is announced with "if possible", so the message stays true on a device where the app
// remains open after the refusal.
std::string Txt::noEULATxt =
    "Sorry, you must accept the End User License Agreement to continue with the application. "
    "If possible the application will now close.";

// Builds the heading for a given version, which is inserted exactly as passed. "2.1" gives "First
// Time running version" on the first line and "2.1 of" on the second. The text stops after "of",
// so the caller has to show the app's name next; an empty version leaves the second line as just "
// of".
std::string Txt::firstTimeRunningVer(const std::string& version) {
    return "First Time running version\n" + version + " of";
}

// --- credits -------------------------------------------------------------------------------

std::string Txt::credits = "3rd Party Software and Tools used to develop Plimsy Baby";
// Go by the texts of these credits and not by their names: this one covers font rendering, and
// creditsInterstitials names an XML reader. Each component stands with its licence, so when a
// library is swapped its licence has to be changed along with it.
std::string Txt::creditsTweening =
    "FreeType (FreeType License) and HarfBuzz (MIT License) text rendering - "
    "https://freetype.org";
// This credit and the three after it end with a line break, while creditsTweening and creditsArt
// do not. Code that joins them into one text gets a new line after these four only, and has to add
// the break after creditsTweening itself.
std::string Txt::creditsDisplay =
    "OpenGL ES 2.0 through Mesa (MIT License), with stb_image (public domain) - "
    "https://www.mesa3d.org\n";
std::string Txt::creditsRuntime =
    "SDL2 and SDL2_mixer (zlib License), built with GCC and CMake - https://www.libsdl.org\n";
std::string Txt::creditsInterstitials = "pugixml XML reader (MIT License) - https://pugixml.org\n";
std::string Txt::creditsAdExtension =
    "SQLite settings store (public domain), tested with GoogleTest (BSD 3-Clause License) - "
    "https://sqlite.org\n";
// Has no line break at its end, which suits a last entry. If another credit is placed after it in
// a joined text, a break has to be added.
std::string Txt::creditsArt =
    "Fonts Cherry Bomb One, Lemonada, Comic Neue, Noto Sans and DejaVu Sans (SIL Open Font "
    "License, Bitstream Vera license); our own art drawn with cairo, sounds made with SoX - "
    "https://www.cairographics.org";

// --- long texts ----------------------------------------------------------------------------

const std::vector<std::string> Txt::welcomText = {
    // 1
    "Welcome to Plimsy Baby! This window opens the first time the app runs, and after that "
    "only when the app has been updated to a new version, so you will not have to read it "
    "every time you start. If you would like to see it again later, touch the Welcome button "
    "on the Settings screen and it will be shown once more. We are very glad you are here, "
    "and we hope your little one has lots of fun popping, matching and painting with us.",
    // 2
    "Before you hand your phone or tablet to a small child, please take a minute to "
    "child-proof it. Little fingers find the home button, the notifications and the app store "
    "surprisingly quickly. Both iOS and Android can lock the device to a single app and can "
    "block purchases and changes to the settings. The buttons below open short articles that "
    "explain how to turn these protections on.",
    // 3
    "CHILDPROOF",
    // 4
    "On the User Information screen you can enter the first names, ages and favourite games "
    "of your child and of you, the guardian. The child's name is only used inside the "
    "activities. The guardian's age helps choose suitable advertisements, which are aimed at "
    "you and are never shown inside the activities.",
    // 5
    "Thank you for choosing Plimsy Baby Free! The app is free because of the advertisements "
    "on its menu and information screens. If you find it useful, please touch one of the "
    "advertisements now and then; it really helps us keep making new activities for young "
    "children. And if your family enjoys Plimsy Baby, please rate it in your app store, so "
    "that other parents can find it too.",
    // 6
    "To hear about new activities, updates and our other apps for little ones, visit our web "
    "site.",
    // 7
    "WEBSITE",
    // 8
    "Finding your way around is easy. On the first visit to a screen, a bouncing, colourful "
    "helping hand points at the button or control to use next. Touch the hand and it tells "
    "you what that control does; use the control and the hand goes away. Most buttons also "
    "carry a short help text: put your finger on a button and hold it, and a speech bubble "
    "explains what the button does. The button only does its job when you lift your finger "
    "while still on it, so slide your finger off the button first if you only wanted to read "
    "the help. Once you know the app well, the help texts can be turned off with Show Button "
    "ToolTips in the Advanced Settings, found on the Settings screen.",
};

// The agreement, one entry per section, with the title first and the question to be answered last.
// Section numbers are part of the text, and section 5 refers to sections 2, 6, 7, 8 and 9 by
// number, so inserting or moving a section means correcting that list. Other parts describe the
// app itself: section 2 relies on the about screen naming the licences, section 9 on a changed
// agreement being shown again after an update, and section 10 on a Privacy Policy button below the
// text and Clear Data on the about screen.
const std::vector<std::string> Txt::EULA = {
    "\nVandrel LLC End User License Agreement",

    "This End User License Agreement (the \"Agreement\") is a legal agreement between you and "
    "Vandrel LLC (\"Vandrel\") for the Plimsy Baby Free application and its pictures, sounds "
    "and texts (the \"Application\"). By using the Application you agree to this Agreement.",

    "1. USE OF THE APPLICATION. Vandrel grants you a personal, limited, non-exclusive and "
    "non-transferable license to install and use the Application on devices that you own or "
    "control, for your own non-commercial use and that of your family. You may not copy the "
    "Application except as needed to install and use it, and you may not rent, lease, lend, "
    "sell, sublicense or otherwise distribute it. You may not modify, translate, reverse "
    "engineer, decompile or disassemble the Application, or make works derived from it, "
    "except to the extent that the law applicable to you expressly allows this despite this "
    "limitation. You may not remove or change any notice of copyright or trademark in the "
    "Application. The Application is meant to be used by a child only under the supervision "
    "of a parent or guardian, who is responsible for the way the device is used. Vandrel may "
    "provide updates of the Application; each update is covered by this Agreement unless it "
    "comes with an agreement of its own. You may not use the Application in any way that is "
    "unlawful, that harms other people, or that interferes with the advertising it shows, for "
    "example by tampering with its network connections. The Application is offered free of "
    "charge; Vandrel may change it, or stop offering it, at any time without notice, and is "
    "not obliged to provide support for it.",

    "2. PROPRIETARY RIGHTS. The Application is licensed, not sold. Vandrel and its licensors "
    "keep all rights, title and interest in the Application, including every copyright, "
    "trademark, trade secret and other intellectual property right in its code, pictures, "
    "animations, sounds, texts and design. Parts of the Application are software made by "
    "other people and used under their own licenses, which are named on the about screen; "
    "nothing in this Agreement limits the rights that those licenses give you. The "
    "advertisements shown in the Application, and the web sites they lead to, belong to "
    "their advertisers. Any feedback or suggestions that you send to Vandrel about the "
    "Application may be used by Vandrel freely and without any obligation to you. All rights "
    "that this Agreement does not expressly grant to you are reserved by Vandrel.",

    "3. GOVERNMENT RESTRICTED RIGHTS. The Application is commercial computer software and "
    "commercial computer software documentation developed at private expense. If it is "
    "acquired by or for a government, or any agency or contractor of a government, its use, "
    "copying and disclosure are subject to the restrictions of this Agreement, as far as the "
    "rules for the acquisition of commercial computer software that apply to that government "
    "allow.",

    "4. EXPORT RESTRICTIONS. You agree to follow all export and import laws and regulations "
    "that apply to the Application. You may not use, export or re-export the Application into "
    "any country, or to any person, that is subject to an embargo or listed as a restricted "
    "party by the laws that apply to you or to Vandrel. By using the Application you confirm "
    "that you are not located in such a country and are not such a person.",

    "5. TERMINATION. This Agreement is in force until it is ended. Your rights under it end "
    "at once, without notice from Vandrel, if you fail to follow any of its terms. You may end "
    "the Agreement at any time by deleting the Application and all copies of it from your "
    "devices. When the Agreement ends you must stop all use of the Application and delete it. "
    "Sections 2, 6, 7, 8 and 9 remain in force after the Agreement has ended.",

    "6. INDEMNITY. You agree to defend, indemnify and hold harmless Vandrel, its members, "
    "officers, employees and agents from and against any claims, losses, damages, costs and "
    "expenses, including reasonable lawyers' fees, that arise from your use of the "
    "Application in breach of this Agreement or of any law, or from the use of the "
    "Application on your device by anyone you allowed to use it.",

    "7. DISCLAIMER OF WARRANTIES. THE APPLICATION IS PROVIDED \"AS IS\" AND \"AS AVAILABLE\", "
    "WITH ALL FAULTS AND WITHOUT WARRANTY OF ANY KIND. TO THE FULLEST EXTENT ALLOWED BY THE "
    "LAW THAT APPLIES TO YOU, VANDREL DISCLAIMS ALL WARRANTIES AND CONDITIONS, WHETHER "
    "EXPRESS, IMPLIED OR STATUTORY, INCLUDING THE IMPLIED WARRANTIES AND CONDITIONS OF "
    "MERCHANTABILITY, SATISFACTORY QUALITY, FITNESS FOR A PARTICULAR PURPOSE, ACCURACY, QUIET "
    "ENJOYMENT AND NON-INFRINGEMENT OF THIRD-PARTY RIGHTS. VANDREL DOES NOT WARRANT THAT THE "
    "APPLICATION WILL MEET YOUR NEEDS, THAT IT WILL RUN WITHOUT INTERRUPTION OR ERROR, THAT "
    "IT WILL WORK ON EVERY DEVICE OR WITH EVERY VERSION OF AN OPERATING SYSTEM, OR THAT ANY "
    "FAULT IN IT WILL BE CORRECTED. THE APPLICATION SHOWS ADVERTISEMENTS THAT ARE SUPPLIED BY "
    "ADVERTISING NETWORKS AND NOT BY VANDREL; VANDREL MAKES NO WARRANTY ABOUT THE CONTENT OF "
    "THOSE ADVERTISEMENTS OR OF ANY WEB SITE THEY LEAD TO. THE APPLICATION IS NOT A "
    "BABYSITTER AND DOES NOT REPLACE THE ATTENTION OF A RESPONSIBLE ADULT. YOU ARE RESPONSIBLE "
    "FOR DECIDING HOW LONG AND HOW OFTEN A CHILD USES THE DEVICE, FOR KEEPING THE DEVICE AND "
    "ITS ACCESSORIES SAFE IN A CHILD'S HANDS, AND FOR ANY CHARGES FOR DATA THAT THE DEVICE "
    "USES WHILE THE APPLICATION LOADS ITS ADVERTISEMENTS. THE ENTIRE RISK AS TO THE QUALITY "
    "AND PERFORMANCE OF THE APPLICATION IS WITH YOU. NO ADVICE OR "
    "INFORMATION, WHETHER ORAL OR WRITTEN, GIVEN BY VANDREL OR ITS REPRESENTATIVES CREATES A "
    "WARRANTY. SOME JURISDICTIONS DO NOT ALLOW THE EXCLUSION OF IMPLIED WARRANTIES, SO SOME OF "
    "THE ABOVE MAY NOT APPLY TO YOU.",

    "8. LIMITATION OF LIABILITY. TO THE FULLEST EXTENT ALLOWED BY THE LAW THAT APPLIES TO YOU, "
    "IN NO EVENT WILL VANDREL, ITS MEMBERS, OFFICERS, EMPLOYEES, AGENTS OR LICENSORS BE LIABLE "
    "FOR ANY PERSONAL INJURY OR FOR ANY INCIDENTAL, SPECIAL, INDIRECT, CONSEQUENTIAL OR "
    "PUNITIVE DAMAGES OF ANY KIND, INCLUDING DAMAGES FOR LOSS OF DATA, LOSS OF PROFITS, "
    "INTERRUPTION OF BUSINESS, DAMAGE TO A DEVICE OR ANY OTHER LOSS, THAT ARISE FROM OR ARE "
    "RELATED TO YOUR USE OF THE APPLICATION OR YOUR INABILITY TO USE IT, HOWEVER CAUSED AND "
    "WHATEVER THE THEORY OF LIABILITY, WHETHER IN CONTRACT, TORT (INCLUDING NEGLIGENCE) OR "
    "OTHERWISE, EVEN IF VANDREL HAS BEEN ADVISED OF THE POSSIBILITY OF SUCH DAMAGES. IN NO "
    "EVENT WILL THE TOTAL LIABILITY OF VANDREL TO YOU FOR ALL DAMAGES EXCEED THE AMOUNT YOU "
    "PAID FOR THE APPLICATION, WHICH FOR THIS FREE APPLICATION IS NOTHING, OR FIVE US DOLLARS, "
    "WHICHEVER IS GREATER. THESE LIMITS APPLY EVEN IF A REMEDY FAILS OF ITS ESSENTIAL PURPOSE. "
    "VANDREL "
    "IS NOT LIABLE FOR ANY ADVERTISEMENT SHOWN IN THE APPLICATION, FOR ANY PRODUCT OR SERVICE "
    "OFFERED IN IT, OR FOR ANY WEB SITE OR APP STORE PAGE THAT AN ADVERTISEMENT OR A LINK IN "
    "THE APPLICATION OPENS. NOR IS VANDREL LIABLE FOR ANY FAILURE OR DELAY CAUSED BY EVENTS "
    "BEYOND ITS REASONABLE CONTROL. "
    "SOME JURISDICTIONS DO NOT ALLOW THE LIMITATION OF LIABILITY FOR PERSONAL INJURY OR FOR "
    "INCIDENTAL OR CONSEQUENTIAL DAMAGES, SO THIS LIMITATION MAY NOT APPLY TO YOU.",

    "9. MISCELLANEOUS. This Agreement is governed by the laws of the state in which Vandrel "
    "LLC is organised, without regard to its rules on conflicts of law, and the United Nations "
    "Convention on Contracts for the International Sale of Goods does not apply to it. If a "
    "court finds any part of this Agreement unenforceable, that part will be enforced as far "
    "as it can be and the rest of the Agreement stays in full force. A failure of Vandrel to "
    "enforce any right under this Agreement does not waive that right. You may not assign or "
    "transfer this Agreement or your rights under it; Vandrel may assign it to a successor. "
    "This Agreement, with the Terms of Service and Privacy Policy named below, is the entire "
    "agreement between you and Vandrel about the Application and replaces all earlier "
    "agreements and understandings about it. Vandrel may change this Agreement; the changed "
    "Agreement is shown when an updated version of the Application first runs, and using the "
    "updated Application means that you accept it. Where the Application was obtained from an "
    "app store, the usage rules of that store also apply, and the operator of the store has "
    "no duty to provide maintenance or support for the Application. Notices to Vandrel may be "
    "sent through the contact page of the Vandrel web site. The headings of the sections are "
    "for convenience only and do not change their meaning.",

    "10. TERMS OF SERVICE AND PRIVACY POLICY. Your use of the Application is also subject to "
    "the Terms of Service and the Privacy Policy published on the Vandrel web site; the "
    "Privacy Policy button below opens it. The Application keeps its settings and the user "
    "information you enter, such as first names and ages, in a store on your device. The "
    "advertising networks that supply the advertisements receive the information they need "
    "to show them, which includes the guardian's age; the Application asks them to treat its "
    "requests as directed to children. The advertising networks handle that information "
    "under their own privacy policies. Vandrel does not sell the information you enter, and "
    "does not ask for a child's full name, address, telephone number or any other detail that "
    "could be used to contact a child. Deleting the Application removes the information it has "
    "stored on the device, and Clear Data on its about screen replaces it with the defaults. If "
    "you "
    "do not agree with the Privacy Policy, please do not use the Application.",

    "Vandrel, Vandrel Kinlets and Plimsy Baby are trademarks of Vandrel LLC. All other "
    "trademarks, product names and company names mentioned in the Application, on its about "
    "screen or in this Agreement are the property of their respective owners and are used "
    "only to identify their products; their use does not mean that those owners endorse the "
    "Application. Apple and iOS are trademarks of Apple Inc. Android is a trademark of Google "
    "LLC. No license to use any of these trademarks is granted by this Agreement.",

    "Do you agree to the terms of this End User License Agreement?",
};

// The prose begins at index 1, in this list and in the introductions after it. Keep the entry
// before it, since removing it would move each paragraph one place forward. The text names the
// buttons by their labels and tells what they leave alone: both Default Settings and Auto Settings
// are said to keep the user information, so a change to either action must hold to that or change
// this paragraph.
const std::vector<std::string> Txt::settingsIntroText = {
    "",
    "This is the Settings screen. Here you can make Plimsy Baby fit your child and your "
    "device. The Quick Settings buttons change many settings with a single touch: pick a "
    "challenge level from Least Challenging for the very youngest, through Casual and "
    "Intermediate, to Most Challenging for older toddlers, choose small or large objects, low "
    "or high volume, or a slow or fast device.",
    "If you would like to set each option yourself, touch the Advanced Settings button. The "
    "advanced window lists every setting of the app, grouped into general, paint, bubble and "
    "balloon settings, with a help button for each group. Touch the same button again to go "
    "back to the Quick Settings. Every change is saved at once.",
    "When Plimsy Baby first started, it measured the speed of your device and chose suitable "
    "settings automatically. If the app ever feels slow, or you would simply like to start "
    "again, touch Default Settings to restore the factory settings of the activities, or "
    "Auto Settings to run the automatic tuning once more. Your user information is kept.",
};

// Just two paragraphs, index 1 and 2, where the other introductions have at least three. Code that
// steps through such lists should go by the size of the list and not by a fixed number of pages.
const std::vector<std::string> Txt::aboutText = {
    "",
    "This screen holds the technical information that helps us when you contact our support.",
    "There is no need to visit this screen during normal use, unless the Vandrel Kinlets "
    "support team asks you to read some of its information to them.",
};

// That the guardian's age serves to choose advertisements is stated here, in the fourth paragraph
// of welcomText and in section 10 of the agreement. If the use of that age changes, all three have
// to be changed together. The promise that everything is saved as it is typed means that the
// screen cannot wait for a closing button to store a name.
const std::vector<std::string> Txt::userIntroText = {
    "",
    "The information on this screen personalises Plimsy Baby for your family. Everything is "
    "saved as you type, and you can change it at any time.",
    "The guardian's age is used to choose suitable advertisements, and the child's first name "
    "appears in the messages of the activities.",
    "When you have finished typing a name, press your device's back button, or touch outside "
    "the text box, to leave the name editing.",
};

// Several places and keys are written out: the button at the top right, the control key for the
// mirror image, the window on the left. They are not taken from the layout, so moving a control or
// choosing another key needs a change here as well.
const std::vector<std::string> Txt::paintIntroText = {
    "",
    "Touch the screen with one to ten fingers to paint! Every finger paints in a colour of "
    "its own.",
    "The button at the top right switches between painting and erasing. In erase mode your "
    "fingers wipe the paint away and let the chalkboard show through again.",
    "On a computer you can paint with the mouse: hold the control key while you paint to draw "
    "a mirror image as well.",
    "To keep a painting, save it with your device's own screenshot function before you clear "
    "the screen or leave the activity.",
    "Brush size, colours, sparkles and clearing the painting are in the slide-out window on "
    "the left. Pull its handle to the right to open it.",
};

// With nudging on, the place of the touch decides: the middle pops the balloon and the edge pushes
// it. With nudging off, the tip at the end holds because an edge touch no longer turns into a
// push.
const std::vector<std::string> Txt::balloonPopIntroText = {
    "",
    "Pop all the balloons! Touch a balloon in its middle and it bursts with a bang.",
    "With nudging on, a touch near the edge of a balloon gives it a little push to the side "
    "instead of popping it.",
    "The number, size and speed of the balloons are set in the slide-out window on the left "
    "of the screen.",
    "Tip: for the youngest children the balloons are easier to pop with nudging turned off.",
};

// Here a popped bubble returns at the bottom and floats up. bubblesPopTopIntroText describes the
// view from above, where it returns at a random place and grows, so the two texts are alike but
// cannot be shared.
const std::vector<std::string> Txt::bubblesPopIntroText = {
    "",
    "Pop the bubbles! They never stop coming, so little ones can pop for as long as they "
    "like.",
    "Every popped bubble comes back at the bottom of the screen and slowly floats up once "
    "again.",
    "The number, size and speed of the bubbles are set in the slide-out window on the left "
    "side.",
};

const std::vector<std::string> Txt::bubblesPopTopIntroText = {
    "",
    "Pop the bubbles as seen from above! They never stop coming, so little ones can keep on "
    "popping them.",
    "Every popped bubble comes back at a random place on the water and slowly grows out of it "
    "once again.",
    "The number, size and speed of the bubbles are set in the slide-out window on the left "
    "of the screen.",
};

// The range of 8 to 36 bubbles is typed in and has to agree with the setting's own limits. Both
// ends are even because bubbles come in pairs: 8 bubbles make 4 pairs and 36 make 18, so an odd
// count would leave one bubble without a partner. The opening words "Three settings" count the
// number, the colours and the flipping, and need correcting if a setting is added.
const std::vector<std::string> Txt::bubblesMatchIntroText = {
    "",
    "Find the pairs! Touch two bubbles to see if they are a match.",
    "When every bubble has been matched, the number of mismatches is shown at the end.",
    "Three settings in the slide-out window on the left set the challenge. The number of "
    "bubbles goes from 8 large bubbles for the youngest up to 36 small ones for older "
    "children; fewer bubbles mean fewer pairs to remember. With coloured bubbles on, each "
    "pair also shares a colour, so the colours help to find the matching pictures. With "
    "flipped bubbles on, the bubbles start face down and turn over when they are touched, "
    "which makes it a real memory game; turn it off and every picture can be seen all the "
    "time, so the child only has to spot two bubbles that show the same baby.",
};

const std::string Txt::gateTitle = "For Grown-Ups";

// Spells the sum out in English words, so that answering takes reading as well as adding. For 47
// and 1205 it returns "What is forty-seven plus one thousand two hundred and five?". Only the
// question is made here; the caller keeps a and b and works out the expected answer itself. The
// two numbers are spelled separately and the sum is not, so the sum may go above 9999 without
// harm.
std::string Txt::gateQuestion(int a, int b) {
    static const char* const small[] = {
        "zero",    "one",     "two",       "three",    "four",    "five",    "six",
        "seven",   "eight",   "nine",      "ten",      "eleven",  "twelve",  "thirteen",
        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen"};
    // Indexed by the tens digit. The first two places are only there to make the index fit, since
    // numbers below 20 are answered from small and never get here; the digits looked up are 2 to
    // 9.
    static const char* const tens[] = {"",      "",      "twenty",  "thirty", "forty",
                                       "fifty", "sixty", "seventy", "eighty", "ninety"};
    // Needs n from 0 to 99. A value of 100 would read tens[10], one past the end, and a negative
    // one would read before the start of small. The helper does not check this; name does so
    // before each call.
    auto below100 = [](int n) {
        // Zero to nineteen have words of their own that follow no pattern, so the number itself is
        // the index into the 20 entries of small.
        if (n < 20) return std::string(small[n]);
        // The hyphen and the unit come only when there is a unit: 42 gives "forty-two" and 40
        // gives just "forty", not "forty-zero". The brackets around the choice are needed, because
        // + binds more tightly than the question mark.
        return std::string(tens[n / 10]) + (n % 10 ? std::string("-") + small[n % 10] : "");
    };
    // Every return in this lambda has to be a std::string, as its return type is worked out from
    // them and they must agree. That is why even the single question mark is wrapped in one.
    auto name = [&](int n) {
        // Keeps the thousands digit between 0 and 9 and stops a negative remainder from being used
        // as an index. A number outside the range does not fail but shows as a question mark: -1
        // and 5 give "What is ? plus five?", which nobody can answer, so the caller should pick
        // from 0 to 9999.
        if (n < 0 || n > 9999) return std::string("?");
        // Leaving early here also takes care of zero, which would pass through all the steps below
        // without adding a word and come out empty.
        if (n < 100) return below100(n);
        std::string s;
        // Puts a space before each part except the first, so the steps below need not know which
        // of them ran before.
        auto add = [&](const std::string& w) { s += (s.empty() ? "" : " ") + w; };
        if (n >= 1000) add(std::string(small[n / 1000]) + " thousand");
        // Read from left to right, the remainder comes first and then the division: 2345 leaves
        // 345, which gives 3. For 2045 the remainder is 45, so the hundreds are passed over and no
        // "zero hundred" appears.
        if (n % 1000 >= 100) add(std::string(small[n % 1000 / 100]) + " hundred");
        // By now s holds the thousands, the hundreds or both, so the last part is joined with
        // "and": 1005 becomes "one thousand and five" and 2345 "two thousand three hundred and
        // forty-five". For 300 the remainder is 0 and nothing is added.
        if (n % 100) add((s.empty() ? "" : "and ") + below100(n % 100));
        return s;
    };
    return "What is " + name(a) + " plus " + name(b) + "?";
}

const std::string Txt::gateClear = "Clear";
// Gives no length for the wait, so the delay can be changed without touching the text.
const std::string Txt::gateWait = "Please wait a moment, then try again.";
// Like gateClearsData below, this says what is about to happen and not how to answer. "This"
// points to the action the grown-up has just asked for, so each line fits only that action.
const std::string Txt::gateOpensWebPage = "This opens a web page in your browser.";
// Tells of the same effect as clearAllData, but as a statement and not a question. If the clearing
// comes to spare something, both texts have to say so.
const std::string Txt::gateClearsData =
    "This clears all the data and restores the factory settings.";
// Tells the reader to hold and not just touch, but leaves out for how long, so the holding time
// can be changed without a new text.
const std::string Txt::holdSettingsHint = "Hold to open the settings";
