/*
 * Exercises the small services around the engine: the clock, the ways of opening a web address,
 * the exit request, the version and the log. The recording and logging variants take the place of
 * the SDL ones and keep what they were asked to do, so a test can read it back. LogCapture
 * collects log lines while it is in scope, which is how refusals are counted. The log level and
 * SDL's event queue are shared by the whole process, so the tests that touch them also put them
 * back in order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "tests/engine/support/TestSupport.h"
#include "engine/core/Log.h"
#include "engine/runtime/AppDescriptor.h"
#include "engine/runtime/Clock.h"
#include "engine/runtime/LoggingBrowser.h"
#include "engine/runtime/RecordingAppExit.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/runtime/SdlAppExit.h"
#include "engine/runtime/SdlBrowser.h"

using testsupport::LogCapture;

TEST(RuntimeServices, TheVirtualClockMovesOnlyWhenAdvancedAndNeverRunsBackwards) {
    // A new clock follows real time, and in that mode stepping it by hand is a logic error.
    engine::Clock clock;
    EXPECT_THROW(clock.advance(1.0), std::logic_error);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    int real = clock.getTimer();
    EXPECT_GE(real, 20);

    // Going virtual freezes the clock at its current reading instead of restarting it at zero, so
    // the second sleep leaves it unchanged.
    clock.setVirtual(true);
    int start = clock.getTimer();
    EXPECT_GE(start, real);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(clock.getTimer(), start);
    // Sixty steps of 1/60 s make one second, so 1000 ms; the tolerance of 1 ms allows for
    // rounding.
    for (int i = 0; i < 60; ++i) clock.advance(1.0 / 60.0);
    EXPECT_NEAR(clock.getTimer() - start, 1000, 1);
    EXPECT_THROW(clock.advance(-0.1), std::logic_error);

    // Back on the real clock, time continues from the virtual reading.
    int virtualEnd = clock.getTimer();
    clock.setVirtual(false);
    EXPECT_GE(clock.getTimer(), virtualEnd);
    EXPECT_LT(clock.getTimer(), virtualEnd + 50);
    // This reading goes on during the virtual stretch: the two sleeps of 20 ms alone account for
    // 40 ms.
    EXPECT_GE(clock.realMilliseconds(), 40.0);
}

TEST(RuntimeServices, TheRecordingBrowserKeepsEveryAddressInOrder) {
    engine::RecordingBrowser browser;
    engine::Browser& b = browser;
    EXPECT_TRUE(b.openURL("https://www.vandrel.com"));
    EXPECT_TRUE(b.openURL("https://www.vandrel.com"));
    EXPECT_TRUE(b.openURL("http://example.org/help?a=1"));
    // A refused address returns false but is recorded all the same, and a repeated one is kept
    // twice.
    EXPECT_FALSE(b.openURL("javascript:alert(1)"));
    EXPECT_EQ(browser.openedURLs(),
              (std::vector<std::string>{"https://www.vandrel.com", "https://www.vandrel.com",
                                        "http://example.org/help?a=1", "javascript:alert(1)"}));
}

TEST(RuntimeServices, OnlyWebAndMailAddressesAreOpened) {
    struct Case {
        const char* url;
        bool openable;
    };
    const Case cases[] = {
        {"https://a.b/c", true},       {"http://a", true},  {"mailto:x@y.z", true},
        {"file:///etc/passwd", false}, {"https://", false}, {"https://a b", false},
        {"https://a\nb", false},       {"", false},         {"ftp://host/file", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(engine::Browser::isOpenableURL(c.url), c.openable) << c.url;
    }
    LogCapture log;
    engine::SdlBrowser browser;
    EXPECT_FALSE(browser.openURL("file:///etc/passwd"));
    EXPECT_EQ(log.lines().size(), 1u);
}

TEST(RuntimeServices, TheLoggingBrowserWritesEachAddressToTheLogAndOpensNothing) {
    LogCapture log;
    engine::LoggingBrowser browser;
    EXPECT_TRUE(browser.openURL("https://www.vandrel.com/kinlets/"));
    EXPECT_FALSE(browser.openURL("file:///etc/passwd"));
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(log.lines()[0].text, "open URL https://www.vandrel.com/kinlets/");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(log.lines()[1].level, engine::LogLevel::Warning) << "refused, and not as opened";
    // The count includes the refused address, although the log shows it as a warning and not as
    // opened.
    EXPECT_EQ(browser.openedURLs().size(), 2u);
}


TEST(RuntimeServices, AnExitRequestBecomesOneQuitEvent) {
    engine::RecordingAppExit fake;
    EXPECT_FALSE(fake.exitRequested());
    fake.requestExit();
    fake.requestExit();
    EXPECT_EQ(fake.requestCount(), 2);

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
    // The queue belongs to the process. Emptying it first makes sure the quit event counted below
    // comes from this test, and emptying it again at the end keeps that event from later tests.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    engine::SdlAppExit exit;
    exit.requestExit();
    exit.requestExit();
    EXPECT_TRUE(exit.exitRequested());
    SDL_PumpEvents();
    // With no buffer and SDL_PEEKEVENT, SDL returns the number of matching events and leaves them
    // queued. The result 1 shows that the second request added no event.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 8, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT), 1);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

TEST(RuntimeServices, TheDescriptorCarriesTheBuildVersion) {
    EXPECT_EQ(engine::AppDescriptor::versionNumber(), "1.0.6");
}

TEST(RuntimeServices, LogDropsLinesBelowItsLevel) {
    LogCapture log;
    // The old level goes back before the first ASSERT, because a failing ASSERT leaves the test at
    // once and would keep the raised level for later tests.
    auto saved = engine::Log::level();
    engine::Log::setLevel(engine::LogLevel::Warning);
    engine::Log::info("quiet");
    engine::Log::error("loud");
    engine::Log::setLevel(saved);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].text, "loud");
    EXPECT_EQ(log.lines()[0].level, engine::LogLevel::Error);
}
