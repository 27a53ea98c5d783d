/*
 * Drives a real Game on the test stage's clock and checks when its advertising appears, hides and
 * stays away. SetUp replaces the registered scenes with one that allows ads and one that forbids
 * them, and hands Game recording objects for the two networks and the browser. Tests then read the
 * recorded calls, the static adsShowing flag and the visibility of the in-house banner. Each test
 * calls start() itself, and the times it expects are counted from there. The services and the
 * registry are static, so TearDown puts them back for the tests that follow.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "Assets.h"
#include "Game.h"
#include "GateTestSupport.h"
#include "engine/ads/RecordingBannerAds.h"
#include "engine/ads/RecordingInterstitialAds.h"
#include "engine/assets/AssetManager.h"
#include "engine/core/Random.h"
#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/testing/Harness.h"
#include "shell/MainMenu.h"
#include "shell/Scene.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/ParentalGate.h"
#include "widgets/VandrelAd.h"
#include "widgets/WebLinks.h"

namespace {

// A scene that does or does not allow advertising.
class AdScene : public scenes::Scene {
public:
    static std::shared_ptr<AdScene> create(bool ads) {
        auto s = std::shared_ptr<AdScene>(new AdScene());
        s->initScene(false);
        s->setShowAds(ads);
        return s;
    }
};

// tm_year counts from 1900, so 124 gives 2024.
int thisYear() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local.tm_year + 1900;
}

struct GameAdsTest : app_test::StageFixture {
    engine::ads::RecordingBannerAds banners{true};
    engine::ads::RecordingInterstitialAds second{true};
    engine::RecordingBrowser browser;
    std::shared_ptr<Game> game;
    // The registry as it was before SetUp cleared it. It is shared by the whole test program, so
    // losing this copy would leave later tests without their scenes.
    std::map<std::string, Game::SceneFactory> savedRegistry;

    void SetUp() override {
        StageFixture::SetUp();
        // Scenes then swap at once, so open() needs no wait for a slide to end.
        Settings::hasSceneTransitions(false);
        savedRegistry = Game::sceneRegistry();
        Game::sceneRegistry().clear();
        Game::sceneRegistry()["scenes::Open"] = [] { return AdScene::create(true); };
        Game::sceneRegistry()["scenes::Closed"] = [] { return AdScene::create(false); };
        Game::setAdServices(&banners, &second);
        utils::WebLinks::setBrowser(&browser);
    }
    // Kept out of SetUp so that a test can first change the settings or the ad services.
    void start() {
        game = Game::create();
        h.stage().addChild(game);
        game->start(Assets::getTexture("startupHD"), std::make_shared<engine::AssetManager>(2));
    }
    void TearDown() override {
        // The game is still empty when a test tears down before calling start(), as the birth year
        // test does on its first pass.
        if (game) game->removeFromParent(true);
        game.reset();
        // The recorders are members of this fixture and go with it, so Game must not keep pointers
        // to them.
        Game::setAdServices(nullptr, nullptr);
        utils::WebLinks::setBrowser(nullptr);
        Game::sceneRegistry() = savedRegistry;
        StageFixture::TearDown();
    }
    void open(const std::string& name) {
        game->closeScene();
        game->showScene(name);
    }
    // The quad is null until the set-up at six seconds, so it is tested first and the answer
    // before then is simply false.
    bool ownBannersVisible() const {
        return game->adQuad() && game->adQuad()->visible() && game->vandrelAd()->visible();
    }
    // A call that was not made gives calls().size(). An index below the size therefore means the
    // call was made, and one equal to it means it was not.
    std::size_t callIndex(const std::string& call) const {
        const auto& c = banners.calls();
        return static_cast<std::size_t>(std::find(c.begin(), c.end(), call) - c.begin());
    }
};

}  // namespace

TEST_F(GameAdsTest, TheSetUpComesSixSecondsAfterStartAndTheBannersOneSecondLater) {
    start();
    // The second network is prepared as soon as the root exists.
    EXPECT_TRUE(second.isPrepared());
    EXPECT_EQ(second.androidKey(), std::optional<std::string>("plimsy-android-test-key"));
    open("scenes::Open");
    h.advance(5.9);
    EXPECT_FALSE(game->adsSetUp());
    EXPECT_TRUE(banners.calls().empty());
    EXPECT_EQ(game->adQuad(), nullptr);
    // 5.9 + 0.2 = 6.1 s, so the two looks lie on either side of the six-second mark.
    h.advance(0.2);
    ASSERT_TRUE(game->adsSetUp());
    // The configuration comes first, in the extension's order, then the banner, created hidden.
    const auto& calls = banners.calls();
    // Stops the test here if the list is too short to index. Eight is the number of calls named in
    // the checks below.
    ASSERT_GE(calls.size(), 8u);
    EXPECT_EQ(calls[0], "setVerboseLogging true");
    EXPECT_EQ(calls[1], "setOperationMode 1");
    EXPECT_EQ(calls[2], "setGender 2");
    EXPECT_LT(callIndex("setBirthMonth 1"), callIndex("setBirthDay 8"));
    EXPECT_LT(callIndex("setBirthDay 8"), callIndex("setChildDirectedTreatment true"));
    EXPECT_LT(callIndex("setChildDirectedTreatment true"),
              callIndex("createBanner 0 8 MainBanner ca-app-pub-3940256099942544/6300978111 auto"));
    EXPECT_EQ(calls.back(), "hideAllBanners");
    banners.loadBanner("MainBanner");
    EXPECT_FALSE(banners.isBannerVisible("MainBanner"));  // loaded, but not shown yet
    EXPECT_FALSE(ownBannersVisible());

    h.advance(1.0);  // the first showing, at 7 s on a screen that allows it
    EXPECT_TRUE(Game::adsShowing);
    EXPECT_TRUE(ownBannersVisible());
    EXPECT_TRUE(banners.isBannerVisible("MainBanner"));
    // The quad is centred on x = 480 and covers x 260 to 700 and y 460 to 540. The touch tests
    // below aim at points inside this area.
    engine::Rect r = game->adQuad()->getBounds(&h.stage());
    EXPECT_FLOAT_EQ(r.x, 260);
    EXPECT_FLOAT_EQ(r.y, 460);
    EXPECT_FLOAT_EQ(r.width, 440);
    EXPECT_FLOAT_EQ(r.height, 80);
}

TEST_F(GameAdsTest, TheBirthYearIsSentOnlyWhereTheNetworkTakesIt) {
    // Ages are worked out from the current year, so the limits stay at 1910 and 2012 whenever the
    // test runs.
    const int year = thisYear();
    struct Case {
        double age;
        bool sent;
    } cases[] = {{29, true},
                 {double(year - 2012), true},   // 2012, the latest year taken
                 {double(year - 2013), false},  // too young for the network
                 {double(year - 1910), true},   // 1910, the earliest
                 {double(year - 1909), false},  // too old
                 {0, year <= 2012},
                 {130, year - 130 >= 1910}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.age);
        // Each case needs a Game that has not yet sent its configuration. The recorder is replaced
        // between TearDown and SetUp, while Game holds no pointer to it, and the age is set before
        // start().
        TearDown();
        banners = engine::ads::RecordingBannerAds(true);
        SetUp();
        Settings::parentAge(c.age);
        start();
        h.advance(6.1);
        if (c.sent)
            EXPECT_EQ(banners.birthYear(), year - static_cast<int>(c.age));
        else
            EXPECT_FALSE(banners.birthYear().has_value());
    }
}

TEST_F(GameAdsTest, ScenesThatForbidAdsHideThemAtOnceAndTheMainMenuShowsThemAgain) {
    start();
    // None of the test's scenes is open at the seven-second showing, and the banners appear all
    // the same.
    h.advance(7.1);
    ASSERT_TRUE(Game::adsShowing);
    banners.loadBanner("MainBanner");
    open("scenes::Closed");  // an activity, the welcome, the hub
    EXPECT_FALSE(Game::adsShowing);
    EXPECT_FALSE(ownBannersVisible());
    EXPECT_FALSE(banners.isBannerVisible("MainBanner"));

    game->exitActivity();
    h.advance(0.5);  // the menu's loading pass
    ASSERT_TRUE(game->mainMenu());
    EXPECT_TRUE(Game::adsShowing);
    EXPECT_TRUE(ownBannersVisible());
    EXPECT_TRUE(banners.isBannerVisible("MainBanner"));
    // Screens added later lie above the banners.
    EXPECT_GT(game->getChildIndex(game->mainMenu()), game->getChildIndex(game->vandrelAd()));
}

TEST_F(GameAdsTest, ABannerThatLoadsLateNeverLandsOnAScreenWithoutAds) {
    start();
    open("scenes::Closed");
    // Past both the set-up at 6 s and the first showing at 7 s, so the load is the last thing to
    // happen.
    h.advance(8);
    banners.loadBanner("MainBanner");
    EXPECT_FALSE(banners.isBannerVisible("MainBanner"));
    EXPECT_FALSE(ownBannersVisible());
}

TEST_F(GameAdsTest, TheLaterLookHidesBannersWhenTheScreenChangedMeanwhile) {
    start();
    h.advance(7.1);
    open("scenes::Open");
    ASSERT_TRUE(Game::adsShowing);
    // The screen goes within the two seconds and one without ads is current at the look.
    game->closeScene();
    game->showScene("scenes::Closed");
    // Just past the look that comes two seconds after the first scene opened.
    h.advance(2.1);
    EXPECT_FALSE(Game::adsShowing);
    EXPECT_FALSE(ownBannersVisible());
}

TEST_F(GameAdsTest, InterstitialsOfTheBannerNetworkWaitForTheSetUp) {
    start();
    game->showMainMenu();
    h.advance(0.5);
    ASSERT_TRUE(game->mainMenu());
    EXPECT_EQ(callIndex("showInterstitial"), banners.calls().size());  // before 6 s: nothing
    // The first display of a run asks the second network.
    EXPECT_EQ(second.requestCount(), 1);
    // The clock now stands at 6.5 s, past the set-up, so the next display of the menu can reach
    // the banner network.
    h.advance(6);
    open("scenes::Open");
    game->exitActivity();
    h.advance(0.5);
    EXPECT_LT(callIndex("showInterstitial"), banners.calls().size());
}

TEST_F(GameAdsTest, TheSecondNetworkComesOnTheFirstAndEverySixthMenuDisplay) {
    start();
    std::vector<int> askedAt;
    for (int display = 1; display <= 13; ++display) {
        // Comparing the count before and after ties each request to the display that caused it.
        int before = second.requestCount();
        if (display == 1) {
            game->showMainMenu();
        } else {
            open("scenes::Open");
            game->exitActivity();
        }
        h.advance(0.5);
        if (second.requestCount() > before) askedAt.push_back(display);
    }
    // Six displays lie between requests: 1, 1 + 6 = 7, 7 + 6 = 13. Thirteen displays are just
    // enough to see the gap twice.
    EXPECT_EQ(askedAt, (std::vector<int>{1, 7, 13}));
}

TEST_F(GameAdsTest, TheInHouseBannerCrossFadesAndResumesAfterAHide) {
    // A fixed seed makes the random fade and wait times the same on every run.
    engine::Random::seed(7);
    start();
    h.advance(7.1);
    auto* ad = game->vandrelAd();
    ASSERT_TRUE(ad && ad->visible());
    engine::Image* top = ad->topPicture();
    // The first fade began when the banner was put on the stage and takes 1.5 to 6.5 s.
    double t = 1.1, reachedOne = -1, leftOne = -1;
    // The longest fade and wait add up to 6.5 + 25 = 31.5 s, so 45 s is ample. Alpha is read every
    // 0.1 s, which is why the limits below allow about one step of error.
    while (t < 45 && leftOne < 0) {
        h.advance(0.1);
        t += 0.1;
        if (reachedOne < 0 && top->alpha() >= 1) reachedOne = t;
        if (reachedOne >= 0 && top->alpha() < 1) leftOne = t;
    }
    ASSERT_GT(reachedOne, 0);
    EXPECT_LE(reachedOne, 6.6);
    EXPECT_GE(leftOne - reachedOne, 10 - 0.11);  // the wait between two fades
    EXPECT_LE(leftOne - reachedOne, 25 + 0.11);

    // Hidden in the middle of that fade (an activity opens), it stands still; shown again, it
    // carries on to the end instead of staying half blended.
    h.advance(0.5);
    // At most about 0.6 s of the fade has passed, less than the shortest fade of 1.5 s, so the
    // picture must still be partly blended.
    open("scenes::Closed");
    float frozen = top->alpha();
    EXPECT_GT(frozen, 0);
    EXPECT_LT(frozen, 1);
    h.advance(3);
    EXPECT_FLOAT_EQ(top->alpha(), frozen);
    game->exitActivity();
    // Long enough for the rest of a 6.5 s fade, yet too short for the wait of at least 10 s to end
    // and the next fade to begin.
    h.advance(7);
    EXPECT_FLOAT_EQ(top->alpha(), 0);
}

TEST_F(GameAdsTest, ATouchOnTheInHouseBannerOffersTheMakersSiteOncePerTouch) {
    using scenes::components::ParentalGate;
    start();
    game->showMainMenu();
    h.advance(7.1);
    ASSERT_TRUE(ownBannersVisible());
    const std::string site = "https://www.vandrel.com/kinlets/";
    for (int touch = 1; touch <= 2; ++touch) {
        // Waits out any lock the gate reports, asked afresh before each touch.
        h.advance(ParentalGate::lockedFor() + 0.1);
        h.tap(600, 500);
        auto* gate = ParentalGate::current();
        ASSERT_NE(gate, nullptr) << "the banner's touch opens the parental gate first";
        // The touch alone opens no page: the count is still 0 on the first round and 1 on the
        // second, until the answer is typed.
        EXPECT_EQ(browser.openedURLs().size(), static_cast<std::size_t>(touch - 1));
        h.tap(600, 500);  // on the banner's place again, while the gate is open: nothing more
        EXPECT_EQ(ParentalGate::current(), gate);
        app_test::typeAnswer(h, *gate, app_test::rightAnswer(*gate));
        h.advance(0.1);
    }
    EXPECT_EQ(browser.openedURLs(), (std::vector<std::string>{site, site}));
}

TEST_F(GameAdsTest, ADragThatOnlyBeganOnTheInHouseBannerOffersNothing) {
    using scenes::components::ParentalGate;
    start();
    game->showMainMenu();
    h.advance(7.1);
    ASSERT_TRUE(ownBannersVisible());
    // A finger scrolling the screen above, starting low on the banner.
    h.touchDown(2, 480, 470);
    // Twelve steps of 30 carry the finger from y = 470 to 110. The first step, to 440, already
    // leaves the banner, whose top is at 460.
    for (int i = 1; i <= 12; ++i) h.touchMove(2, 480, 470 - 30 * i);
    h.touchUp(2, 480, 110);
    EXPECT_EQ(ParentalGate::current(), nullptr);
    h.advance(0.1);
    EXPECT_TRUE(browser.openedURLs().empty());
}

TEST_F(GameAdsTest, WithoutNetworksThePlaceholderAndOwnBannerStillWork) {
    engine::ads::RecordingBannerAds unsupported(false);
    // Takes the place of the services from SetUp, and must come before start() so that the game
    // never sees the working ones.
    Game::setAdServices(&unsupported, nullptr);
    start();
    h.advance(7.1);
    // Not even the configuration calls are made to a network that is unsupported.
    EXPECT_TRUE(unsupported.calls().empty());
    EXPECT_TRUE(ownBannersVisible());
    open("scenes::Closed");
    EXPECT_FALSE(ownBannersVisible());
}
