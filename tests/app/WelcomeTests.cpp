/*
 * Drives the welcome screen through a first run and later ones on a virtual clock: the agreement
 * and its two answers, the opening that follows, the gated links, the scroll hints, the timed
 * advertising checks and leaving early. The fixture sends browser, exit and advertising calls to
 * recorders through static hooks, which are cleared after each test. Settings a test depends on
 * are written before open(); the test then moves the clock or dispatches events and reads the
 * result from the screen, Settings or a recorder. The last test needs no stage and checks the
 * version text alone.
 */
#include <gtest/gtest.h>

#include <array>

#include "Assets.h"
#include "Config.h"
#include "GateTestSupport.h"
#include "Txt.h"
#include "engine/filters/SpotlightFilter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/RecordingAppExit.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/testing/TreeDump.h"
#include "engine/text/TextField.h"
#include "engine/ui/Alert.h"
#include "engine/ui/Button.h"
#include "guardian/Welcome.h"
#include "shell/InsideWindow.h"
#include "shell/PopUpTV.h"
#include "tests/app/support/AppFixture.h"
#include "tests/app/support/SettingKey.h"
#include "widgets/GuideHand.h"
#include "widgets/ParentalGate.h"
#include "widgets/ScrollIndicator.h"
#include "widgets/VDButton.h"
#include "widgets/WebLinks.h"

using scenes::Welcome;

namespace {

class WelcomeTest : public app_test::StageFixture {
  protected:
    // The base set-up comes first because it writes the defaults, and the run count and first-run
    // code set here must win over them. Unless a test changes this, it meets an unanswered
    // agreement on a run marked as the first.
    void SetUp() override {
        StageFixture::SetUp();
        utils::WebLinks::setBrowser(&browser);
        Welcome::setAppExit(&appExit);
        Welcome::checkAdsHook = [this] { ++adChecks; };
        Settings::runCount(1);
        Settings::setFirstRunCode(1);
    }
    void TearDown() override {
        // The hook captures this fixture and the other two point at its members, so the static
        // pointers are dropped before those are destroyed.
        Welcome::checkAdsHook = {};
        utils::WebLinks::setBrowser(nullptr);
        Welcome::setAppExit(nullptr);
        StageFixture::TearDown();
    }
    std::shared_ptr<Welcome> open() {
        auto w = Welcome::create();
        h.stage().addChild(w);
        return w;
    }
    // Counts only alerts handed to the Presets presenter, which the base fixture records; an alert
    // built on the stage is found by openAlert(), which gives null when there is none.
    int autoAlerts() const {
        int n = 0;
        for (const auto& a : alerts)
            if (a.title == "Auto Settings") ++n;
        return n;
    }
    engine::ui::Alert* openAlert() { return app_test::find<engine::ui::Alert>(h.stage()); }

    engine::RecordingBrowser browser;
    engine::RecordingAppExit appExit;
    int adChecks = 0;
};

}  // namespace

TEST_F(WelcomeTest, FirstRunShowsTheAgreementAndHoldsTheUserButton) {
    auto w = open();
    ASSERT_EQ(w->state(), Welcome::State::Agreement);
    ASSERT_NE(w->agreement(), nullptr);
    EXPECT_EQ(w->agreement()->titleField().text(), Txt::EULATitle);
    EXPECT_EQ(w->agreement()->closeButton(), nullptr);
    EXPECT_EQ(w->agreement()->windowIn->color(), 0xC27373u);
    EXPECT_FALSE(w->showAds());
    EXPECT_EQ(w->settingsButton(), nullptr) << "first run";
    h.advance(0.5);
    ASSERT_NE(w->userButton(), nullptr);
    EXPECT_EQ(w->userButton()->name(), "scenes::UserScene");
    EXPECT_FALSE(w->userButton()->enabled());
    EXPECT_GT(w->getChildIndex(w->userButton()), w->getChildIndex(w->agreement()))
        << "shown over the agreement, but it does nothing until the answer";
    // The welcome window waits for an answer.
    h.advance(4);
    EXPECT_NE(w->spotlight(), nullptr);
    EXPECT_EQ(autoAlerts(), 0);
}

TEST_F(WelcomeTest, YesStoresTheAnswerAndOpensTheWelcome) {
    auto w = open();
    h.advance(0.5);
    auto* yes = w->answerButton("Yes");
    ASSERT_NE(yes, nullptr);
    const int before = played("LowDescend");
    yes->dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(Settings::showEULA());
    EXPECT_EQ(w->agreement(), nullptr);
    EXPECT_TRUE(w->userButton()->enabled());
    EXPECT_EQ(w->state(), Welcome::State::Opening);
    h.advance(0.25);
    EXPECT_EQ(played("LowDescend"), before + 1);
    EXPECT_FLOAT_EQ(w->spotlight()->radius(), 0.01f);
    // 0.2 s to the opening, 0.2 s more to the warm-up, which takes 2.6 s.
    h.advance(2.7);
    // 2.95 s after the answer, just short of 0.2 + 0.2 + 2.6 = 3 s; the next 0.1 s crosses that
    // mark.
    EXPECT_EQ(w->state(), Welcome::State::Opening);
    EXPECT_GT(w->spotlight()->radius(), 0.6f);
    h.advance(0.1);
    EXPECT_EQ(w->state(), Welcome::State::Open);
    EXPECT_EQ(w->windowIn().filter(), nullptr);
    EXPECT_EQ(autoAlerts(), 1) << "a first run tunes itself";
    EXPECT_EQ(appExit.requestCount(), 0);
}

TEST_F(WelcomeTest, NoClearsTheStoreAndClosesHoweverTheAlertIsClosed) {
    // Closing with 0 and with -1 must end the same way. Each pass writes the name and the
    // agreement flag again and empties the exit recorder, because the pass before has cleared the
    // store and counted a request.
    for (int answer : {0, -1}) {
        Settings::totName("Zoë");
        Settings::showEULA(true);
        appExit = {};
        auto w = open();
        h.advance(0.5);
        w->answerButton("No")->dispatchEventWith(engine::Event::TRIGGERED, true);
        auto* alert = openAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_EQ(alert->title(), "EULA Rejected");
        EXPECT_EQ(alert->message(), Txt::noEULATxt);
        EXPECT_EQ(Settings::totName(), "Zoë") << "nothing happens before the alert is closed";
        EXPECT_EQ(appExit.requestCount(), 0);
        alert->close(answer);
        EXPECT_EQ(appExit.requestCount(), 1) << answer;
        EXPECT_EQ(Settings::totName(), "Toddler");
        EXPECT_TRUE(Settings::showEULA()) << "the next start asks again";
        EXPECT_FALSE(Settings::store().has(KEY(version)));
        w->removeFromParent();
        h.advance(0.1);
    }
}

TEST_F(WelcomeTest, AutomaticPresetOnlyWhenTheRunIsMarkedFirst) {
    // Codes 1 and 2 both count as a first run and bring the preset; 0 brings none.
    for (int code : {0, 1, 2}) {
        alerts.clear();
        Settings::showEULA(false);
        Settings::setFirstRunCode(code);
        auto w = open();
        h.advance(0.15);
        EXPECT_EQ(w->state(), Welcome::State::Opening);
        EXPECT_EQ(w->agreement(), nullptr);
        // With no agreement to answer, the 3 s opening starts at open(): 2.85 s is still before
        // its end, 3.05 s is past it.
        h.advance(2.7);
        EXPECT_EQ(autoAlerts(), 0) << "only once the screen is lit";
        h.advance(0.2);
        EXPECT_EQ(w->state(), Welcome::State::Open);
        EXPECT_EQ(autoAlerts(), code != 0 ? 1 : 0) << code;
        EXPECT_EQ(Settings::btnAuto(), code != 0) << code;
        // The subheading completes "... Plimsy Baby" either way.
        EXPECT_EQ(w->subheading().text(),
                  code != 0 ? Txt::firstTimeRunning : Welcome::versionSubheading());
        w->removeFromParent();
        // Otherwise the automatic button set under code 1 could still be on under code 2 and hide
        // a preset that was not applied.
        Settings::clearBtns();
    }
}

TEST_F(WelcomeTest, SettingsButtonFromTheSecondRunOn) {
    Settings::showEULA(false);
    for (double runs : {1.0, 2.0, 7.0}) {
        Settings::runCount(runs);
        auto w = open();
        EXPECT_EQ(w->settingsButton() != nullptr, runs > 1) << runs;
        if (w->settingsButton()) {
            EXPECT_EQ(w->settingsButton()->name(), "scenes::SettingsScene");
            auto b = w->settingsButton()->getBounds(&h.stage());
            EXPECT_NEAR(b.right(), 950, 0.5);
            EXPECT_NEAR(b.bottom(), 530, 0.5);
        }
        w->removeFromParent();
    }
}

TEST_F(WelcomeTest, LinksOpenTheirAddressesOnlyPastTheGate) {
    auto w = open();
    h.advance(0.5);
    const std::string site = config::kMakerSite;
    struct Link {
        const char* label;
        std::string url;
    };
    const std::array<Link, 4> links{{{"iOS Child Protection", config::kChildProofIOS},
                                     {"Android Child Protection", config::kChildProofAndroid},
                                     {"Our Web Site", site + "/kinlets/"},
                                     {"Our Privacy Policy", site + "/html5/privacyPolicy.html"}}};
    enum class Outcome { Right, Wrong, Closed };
    // Four links by three outcomes give twelve gates, one at a time; the trace names the failing
    // pass, such as "Our Web Site 1" for the wrong answer.
    for (const Link& link : links) {
        for (Outcome outcome : {Outcome::Right, Outcome::Wrong, Outcome::Closed}) {
            SCOPED_TRACE(std::string(link.label) + " " + std::to_string(static_cast<int>(outcome)));
            // A wrong answer before holds the keys back for a while.
            h.advance(scenes::components::ParentalGate::lockedFor() + 0.1);
            browser.clear();
            auto* b = w->linkButton(link.label);
            ASSERT_NE(b, nullptr);
            b->dispatchEventWith(engine::Event::TRIGGERED, true);
            auto* gate = scenes::components::ParentalGate::current();
            ASSERT_NE(gate, nullptr) << "a link opens the gate, not the browser";
            EXPECT_TRUE(browser.openedURLs().empty());
            switch (outcome) {
                case Outcome::Right: app_test::typeAnswer(h, *gate, app_test::rightAnswer(*gate)); break;
                case Outcome::Wrong: app_test::typeAnswer(h, *gate, app_test::wrongAnswer(*gate)); break;
                case Outcome::Closed: tapOn(gate->closeButton()); break;
            }
            // All three outcomes take the gate away, a wrong answer included; only the recorded
            // addresses tell them apart.
            EXPECT_EQ(scenes::components::ParentalGate::current(), nullptr);
            if (outcome == Outcome::Right) {
                ASSERT_EQ(browser.openedURLs().size(), 1u);
                EXPECT_EQ(browser.openedURLs()[0], link.url);
            } else {
                EXPECT_TRUE(browser.openedURLs().empty());
            }
        }
    }
}

TEST_F(WelcomeTest, GuideHandOnceAfterAScrollThatEndsNearTheBottom) {
    Settings::showEULA(false);
    auto w = open();
    h.advance(3.5);
    auto& list = w->windowIn().scrollList();
    ASSERT_NE(w->scrollHint(), nullptr);
    list.dispatchEventWith(engine::Event::SCROLL_START);
    EXPECT_EQ(w->scrollHint(), nullptr) << "the first scroll takes the hint away";

    const float max = list.maxVerticalScrollPosition();
    ASSERT_GT(max, 1000) << "the welcome is a long read";
    // The limit lies between 40 and 60 px from the end: a scroll that stops 60 px short brings no
    // hand, one that stops 40 px short does.
    list.setVerticalScrollPosition(max - 60);  // not near enough
    list.dispatchEventWith(engine::Event::SCROLL_COMPLETE);
    EXPECT_EQ(w->userHint(), nullptr);
    list.setVerticalScrollPosition(max - 40);
    list.dispatchEventWith(engine::Event::SCROLL_COMPLETE);
    ASSERT_NE(w->userHint(), nullptr);
    EXPECT_EQ(w->userHint()->direction(), sprites::GuideHand::RIGHT);
    EXPECT_FLOAT_EQ(std::abs(w->userHint()->scaleX()), 0.5f);
    EXPECT_EQ(w->userHint()->toolTip->displayText(), Txt::userBtnTip);
    // Right of the top-left button, pointing at it.
    auto corner = w->userButton()->getBounds(w.get());
    EXPECT_NEAR(w->userHint()->startPosition().x, corner.right(), 0.5);

    // A further scroll to the very end must keep the same hand. The child count also catches an
    // extra one that userHint() would not report.
    auto* first = w->userHint();
    list.setVerticalScrollPosition(max);
    list.dispatchEventWith(engine::Event::SCROLL_COMPLETE);
    EXPECT_EQ(w->userHint(), first);
    int hands = 0;
    for (const auto& c : w->children())
        if (dynamic_cast<sprites::GuideHand*>(c.get())) ++hands;
    EXPECT_EQ(hands, 1);
}

TEST_F(WelcomeTest, AdvertisingIsCheckedAtTwoSevenAndTenSeconds) {
    auto w = open();
    struct Step {
        double until;
        int checks;
    };
    double now = 0;
    // Each step gives a total time, so the advance is the difference: from 2.1 to 6.9 it is 4.8 s.
    // The last step shows that no fourth check follows by 20 s. The agreement stays unanswered
    // throughout, so the checks do not wait for it.
    for (Step s :
         std::array<Step, 6>{{{1.9, 0}, {2.1, 1}, {6.9, 1}, {7.1, 2}, {10.1, 3}, {20, 3}}}) {
        h.advance(s.until - now);
        now = s.until;
        EXPECT_EQ(adChecks, s.checks) << s.until;
    }
}

TEST_F(WelcomeTest, SoundButtonTogglesTheSoundSetting) {
    Settings::showEULA(false);
    auto w = open();
    EXPECT_TRUE(Settings::hasSound());
    w->soundButton().dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_FALSE(Settings::hasSound());
    EXPECT_EQ(w->soundButton().upState(), Assets::getAtlas()->getTexture("BtnSoundNo"));
    w->soundButton().dispatchEventWith(engine::Event::TRIGGERED, true);
    EXPECT_TRUE(Settings::hasSound());
}

TEST_F(WelcomeTest, SpiralOnlyWithMenuParticlesAndLeavingStillWorks) {
    for (bool particles : {false, true}) {
        Settings::hasMenuParticles(particles);
        auto w = open();
        h.advance(0.5);
        EXPECT_EQ(w->particles() != nullptr, particles);
        engine::ParticleSystem* ps = w->particles();
        // The weak pointer shows whether the screen is really gone. The test drops its own
        // reference, so a delayed call or listener that still owned the screen would keep it from
        // expiring.
        std::weak_ptr<Welcome> weak = w;
        w->removeFromParent();
        w.reset();
        h.advance(11);  // past every pending call of the screen
        EXPECT_TRUE(weak.expired());
        if (ps) {
            // The particle system may already be destroyed here, so ps serves only as an address
            // to look up in the juggler and must not be used otherwise.
            EXPECT_FALSE(h.stage().juggler().contains(ps));
        }
        // The screen left at 0.5 s, before the first check at 2 s, and the counter is not reset
        // between passes, so 0 covers both.
        EXPECT_EQ(adChecks, 0);
    }
}

// Read to the end with a finger: the last paragraph's last line lies wholly inside the visible
// list, and no paragraph's text runs past its box (where its shadow would slice it off).
TEST_F(WelcomeTest, LastLineIsFullyVisibleAtTheEndOfTheScroll) {
    // Line breaks and text heights depend on the fonts, so the real faces are registered before
    // the screen is built.
    app_test::registerProductFonts();
    Settings::showEULA(false);
    auto w = open();
    h.advance(4);
    auto& list = w->windowIn().scrollList();
    // Sixteen swipes of 350 px drag up to 5600 px in all; the pauses and the final 2 s let the
    // list come to rest.
    for (int i = 0; i < 16; ++i) {
        h.touchDown(2, 480, 460);
        for (int f = 1; f <= 12; ++f) h.touchMove(2, 480, 460 - 350.f * f / 12);
        h.touchUp(2, 480, 110);
        h.advance(0.3);
    }
    h.advance(2);
    ASSERT_GT(list.maxVerticalScrollPosition(), 1000);
    EXPECT_NEAR(list.verticalScrollPosition(), list.maxVerticalScrollPosition(), 0.5);

    std::vector<engine::text::TextField*> paragraphs;
    for (auto* o : engine::testing::findVisible(list, [](engine::DisplayObject& d) {
             auto* f = dynamic_cast<engine::text::TextField*>(&d);
             return f && f->fontName() == "kristen";
         }))
        paragraphs.push_back(static_cast<engine::text::TextField*>(o));
    ASSERT_EQ(paragraphs.size(), 6u);
    for (auto* p : paragraphs)
        EXPECT_LE(p->textBounds().bottom(), p->fieldHeight() + 0.5) << p->text().substr(0, 40);

    auto* last = paragraphs.back();
    // The line's box is in the field's own coordinates and the view in the list's, so both are
    // carried to stage coordinates before they are compared.
    const engine::Rect line =
        last->getTransformationMatrix(&h.stage()).transformRect(last->layoutResult().lines.back());
    const engine::Rect view = list.getTransformationMatrix(&h.stage())
                                  .transformRect({0, 0, list.controlWidth(), list.controlHeight()});
    EXPECT_GT(last->layoutResult().lines.back().width, 0) << "the last line holds text";
    EXPECT_GE(line.y, view.y);
    EXPECT_LE(line.bottom(), view.bottom() + 0.5) << "the last line ends below the visible list";
}

// The title bobs and pops in, but the text below it stays where it is, and so does the end of
// the scroll.
TEST_F(WelcomeTest, NothingInTheListMovesUnlessItIsScrolled) {
    app_test::registerProductFonts();
    Settings::showEULA(false);
    auto w = open();
    h.advance(0.1);
    auto& list = w->windowIn().scrollList();
    auto fields = engine::testing::findVisible(list, [](engine::DisplayObject& d) {
        return dynamic_cast<engine::text::TextField*>(&d) != nullptr;
    });
    ASSERT_FALSE(fields.empty());
    auto* last = fields.back();
    // Taken 0.1 s after opening, while the opening still runs; the 40 steps of 0.15 s then cover 6
    // s, past its end at 3 s. A shift of the last field reveals a change in height of anything
    // laid out above it.
    const float y = last->getBounds(&h.stage()).y;
    const float max = list.maxVerticalScrollPosition();
    for (int i = 0; i < 40; ++i) {
        h.advance(0.15);
        ASSERT_FLOAT_EQ(last->getBounds(&h.stage()).y, y) << "after " << h.time() << " s";
        ASSERT_FLOAT_EQ(list.maxVerticalScrollPosition(), max) << "after " << h.time() << " s";
    }
}

// While the agreement holds the user button, it is shaded but opaque, and the home button it
// covers is out of sight, so no picture shows through another.
TEST_F(WelcomeTest, HeldUserButtonIsGreyedButOpaqueOverAHiddenHomeButton) {
    auto w = open();
    h.advance(0.5);
    auto* user = w->userButton();
    ASSERT_NE(user, nullptr);
    EXPECT_FALSE(user->enabled());
    auto* home = w->getChildByName("backButton");
    ASSERT_NE(home, nullptr);
    EXPECT_FALSE(home->visible());
    // Multiplies the alpha of the object with that of every parent, since a faded parent lets
    // things show through as well: an image at 1 inside a holder at 0.5 gives 0.5.
    auto opaque = [](engine::DisplayObject& o) {
        float a = 1;
        for (engine::DisplayObject* p = &o; p; p = p->parent()) a *= p->alpha();
        return a;
    };
    EXPECT_FLOAT_EQ(opaque(user->image()), 1);
    const std::uint32_t greyed = user->image().color();
    // The mask takes the blue byte of the tint; below 0xC0 it is clearly darker than the untinted
    // 0xFFFFFF expected after the answer.
    EXPECT_LT(greyed & 0xFF, 0xC0) << "it looks switched off";

    w->answerButton("Yes")->dispatchEventWith(engine::Event::TRIGGERED, true);
    h.advance(0.1);
    EXPECT_TRUE(user->enabled());
    EXPECT_EQ(user->image().color(), 0xFFFFFFu);
    EXPECT_FLOAT_EQ(opaque(user->image()), 1);
}

class WelcomeVersionTest : public app_test::AppFixture {};

TEST_F(WelcomeVersionTest, TheSubheadingNamesTheVersionStoredAtStartUp) {
    Settings::version("1.0.6-a");
    EXPECT_EQ(Welcome::versionSubheading(), "First Time running version\n1.0.6-a of");
    // Made once a run: later changes of the store do not alter it.
    Settings::version("1.0.7-a");
    EXPECT_EQ(Welcome::versionSubheading(), "First Time running version\n1.0.6-a of");
    // The next run's store names the version that run started with.
    app_test::ScratchDir nextRun;
    // Opening another store starts what counts as a new run: the text made for 1.0.6-a is dropped,
    // and the next call builds it from 1.0.8-a.
    Settings::open(nextRun.path());
    Settings::version("1.0.8-a");
    EXPECT_EQ(Welcome::versionSubheading(), "First Time running version\n1.0.8-a of");
    // nextRun ends with this body, before TearDown runs, so its store is closed here while the
    // folder is still there.
    Settings::close();
}
