#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "GateTestSupport.h"
#include "Txt.h"
#include "engine/core/Log.h"
#include "engine/runtime/LoggingBrowser.h"
#include "engine/runtime/RecordingBrowser.h"
#include "engine/runtime/SdlBrowser.h"
#include "engine/text/TextField.h"
#include "engine/ui/PopUpManager.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "widgets/ParentalGate.h"
#include "widgets/VDButton.h"
#include "widgets/WebLinks.h"

using scenes::components::ParentalGate;

namespace {

class GateTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        utils::WebLinks::setBrowser(&browser);
        ParentalGate::lock() = {};
    }
    void TearDown() override {
        if (auto* g = ParentalGate::current()) g->close();
        utils::WebLinks::setBrowser(nullptr);
        // The waits grow with every wrong answer; the next test starts as a new app would.
        ParentalGate::lock() = {};
        StageFixture::TearDown();
    }
    ParentalGate& ask() {
        passes = 0;
        auto gate = ParentalGate::ask(
            [this] {
                ++passes;
                gateOpenWhenPassed = ParentalGate::current() != nullptr;
            },
            "This does something.");
        EXPECT_NE(gate, nullptr);
        return *gate;
    }
    void waitOutTheLock() { h.advance(ParentalGate::lockedFor() + 0.1); }

    engine::RecordingBrowser browser;
    int passes = 0;
    bool gateOpenWhenPassed = false;
};

}  // namespace

TEST_F(GateTest, AsksASumInWordsOnAKeypadThatChangesEveryTime) {
    std::set<std::string> layouts;
    for (int i = 0; i < 12; ++i) {
        auto& gate = ask();
        EXPECT_EQ(gate.name(), "ParentalGate");
        const int sum = app_test::sumAsked(gate.question());
        EXPECT_GE(sum, 1000) << gate.question();
        EXPECT_LE(sum, 9999) << gate.question();
        EXPECT_EQ(gate.note().text(), "This does something.");
        EXPECT_TRUE(gate.closeButton().visible());
        std::string layout;
        std::set<std::string> labels;
        for (const auto& k : gate.keys()) {
            layout += k->label() + ",";
            labels.insert(k->label());
        }
        EXPECT_EQ(labels, (std::set<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
                                                 "Clear", "OK"}));
        // "Clear" and "OK" stay at the ends of the rows.
        EXPECT_EQ(gate.keys()[5]->label(), "Clear");
        EXPECT_EQ(gate.keys()[11]->label(), "OK");
        layouts.insert(layout);
        gate.close();
    }
    EXPECT_GT(layouts.size(), 6u) << "the digits take new places each time";
}

TEST_F(GateTest, QuestionsAreWrittenOutInWords) {
    const std::vector<std::pair<std::pair<int, int>, std::string>> cases = {
        {{2400, 17}, "What is two thousand four hundred plus seventeen?"},
        {{9000, 99}, "What is nine thousand plus ninety-nine?"},
        {{7700, 40}, "What is seven thousand seven hundred plus forty?"},
        {{1100, 11}, "What is one thousand one hundred plus eleven?"},
        {{7, 5}, "What is seven plus five?"},
        {{305, 20}, "What is three hundred and five plus twenty?"},
    };
    for (const auto& [sum, question] : cases) {
        EXPECT_EQ(Txt::gateQuestion(sum.first, sum.second), question);
        EXPECT_EQ(app_test::sumAsked(question), sum.first + sum.second) << question;
    }
}

TEST_F(GateTest, TypingAnAnswer) {
    using A = ParentalGate::Answer;
    using R = A::Result;
    struct Case {
        std::vector<int> keys;
        R result;
    };
    // The answer is 2417.
    const std::vector<Case> cases = {
        {{2, 4, 1, 7, A::Ok}, R::Right},
        {{2, 4, 1, 8, A::Clear, 2, 4, 1, 7, A::Ok}, R::Right},
        {{A::Clear, 2, 4, 1, 7, A::Ok}, R::Right},
        {{7, 1, 4, 2, A::Ok}, R::Wrong},
        {{2, 4, 1, A::Ok}, R::Wrong},
        {{2, 4, A::Ok}, R::Wrong},
        {{A::Ok}, R::Wrong},
        {{0, 2, 4, 1, 7}, R::Wrong},  // the fifth digit already ends it
        {{2, 4, 1, 7, 7}, R::Wrong},
        {{2, 4, 1, 7}, R::Typing},
    };
    for (const Case& c : cases) {
        A answer{2417, ""};
        R last = R::Typing;
        for (int key : c.keys) {
            last = answer.press(key);
            if (last != R::Typing) break;
        }
        EXPECT_EQ(last, c.result) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(GateTest, EachWrongAnswerInARowWaitsLonger) {
    // Times in seconds; each row an answer and the wait it brings. Ten quiet minutes after a
    // wait step it back once; a right answer brings the first back.
    struct Step {
        double at;
        bool right;
        double wait;
    };
    const std::vector<Step> steps = {
        {0, false, 5},
        {5, false, 15},
        {20, false, 60},
        {80, false, 300},
        {380, false, 900},
        {1280, false, 900},
        {2180 + 600, false, 300},   // one quiet period steps back to 5 minutes
        {3080 + 1200, false, 60},   // two, from the longest wait, to one minute
        {4340 + 3000, false, 5},    // five: back to the first
        {7345, false, 15},
        {7360, true, 0},
        {7361, false, 5},
    };
    ParentalGate::Lock lock;
    for (const Step& s : steps) {
        EXPECT_EQ(lock.lockedFor(s.at), 0) << "the wait before " << s.at << " is over";
        if (s.right) {
            lock.right();
            continue;
        }
        lock.wrong(s.at);
        EXPECT_DOUBLE_EQ(lock.lockedFor(s.at), s.wait) << s.at;
        EXPECT_GT(lock.lockedFor(s.at + s.wait - 0.1), 0) << s.at;
    }
}

TEST_F(GateTest, AnHourOfMashingPassesFarLessThanOnceInTenThousandHours) {
    // The fastest toddler is the monkey: a tap is two frames, 30 a second, and here every tap
    // lands on one of the gate's twelve keys (a tap beside them or on the close button makes
    // no attempt). An attempt ends with "OK" or a fifth digit; presses while the gate waits
    // count for nothing.
    //
    // The chance per attempt: millions of them through the gate's own keypad and answer, each
    // a new question and a new shuffle, every tap on a place of the keypad at random.
    std::mt19937_64 random(20240611);
    std::uniform_int_distribution<std::size_t> anyPlace(0, ParentalGate::kKeys - 1);
    const long attempts = 4'000'000;
    long passed = 0;
    for (long i = 0; i < attempts; ++i) {
        const auto [a, b] = ParentalGate::sum(random);
        const auto keys = ParentalGate::keypad(random);
        ParentalGate::Answer answer{a + b, ""};
        for (;;) {
            const auto r = answer.press(keys[anyPlace(random)]);
            if (r == ParentalGate::Answer::Result::Typing) continue;
            if (r == ParentalGate::Answer::Result::Right) ++passed;
            break;
        }
    }
    const double perAttempt = static_cast<double>(passed) / attempts;
    // Twelve keys, five presses: about one in 12^5 = 248,832, a little more through "Clear".
    EXPECT_GT(passed, 0) << "the simulation must reach the right answer at all";
    EXPECT_LT(perAttempt, 1.0 / 100'000) << passed << " of " << attempts;

    // The most attempts an hour holds, through the gate's own waits: after each wrong answer
    // the next comes as soon as its wait ends, or after whole quiet periods that step the wait
    // back. The quickest attempt is two taps (the link, then "OK").
    const double hour = 3600, quickest = 2.0 / 30;
    int most = 0;
    std::function<void(ParentalGate::Lock, double, int)> attemptAt =
        [&](ParentalGate::Lock lock, double t, int made) {
            if (t > hour) return;
            most = std::max(most, made + 1);
            lock.wrong(t);
            const double free = t + lock.lockedFor(t) + quickest;
            for (std::size_t quiet = 0; quiet < ParentalGate::Lock::kSeconds.size(); ++quiet)
                attemptAt(lock, free + quiet * ParentalGate::Lock::kQuietSeconds, made + 1);
        };
    attemptAt({}, 0, 0);
    EXPECT_LE(most, 10);
    const double perHour = 1 - std::pow(1 - perAttempt, most);
    EXPECT_LT(perHour, 1.0 / 10'000) << most << " attempts at " << perAttempt;
    std::cout << "chance per attempt " << perAttempt << " (" << passed << " of " << attempts
              << "), at most " << most << " attempts an hour, chance per hour " << perHour
              << " (1 in " << static_cast<long>(1 / perHour) << ")\n";
}

TEST_F(GateTest, TheRightAnswerRunsTheActionOnceAfterTheGateHasClosed) {
    auto& gate = ask();
    auto keep = std::static_pointer_cast<ParentalGate>(gate.self());
    const std::string answer = app_test::rightAnswer(gate);
    app_test::tapKey(h, gate, answer.substr(0, 1));
    EXPECT_EQ(gate.typed(), answer.substr(0, 1));
    EXPECT_EQ(passes, 0);
    for (char d : answer.substr(1)) app_test::tapKey(h, gate, std::string(1, d));
    EXPECT_EQ(gate.typed(), answer);
    EXPECT_EQ(passes, 0) << "nothing before the confirmation";
    app_test::tapKey(h, gate, "OK");
    EXPECT_EQ(passes, 1);
    EXPECT_FALSE(gateOpenWhenPassed);
    EXPECT_FALSE(gate.isOpen());
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(engine::ui::PopUpManager::popUpCount(&h.stage()), 0);
    h.advance(1);
    EXPECT_EQ(passes, 1);
}

TEST_F(GateTest, AWrongAnswerClosesItAndHoldsTheNextGateBack) {
    auto& first = ask();
    app_test::typeAnswer(h, first, app_test::wrongAnswer(first));
    EXPECT_EQ(ParentalGate::current(), nullptr) << "a wrong answer closes the gate";
    EXPECT_EQ(passes, 0);
    EXPECT_GT(ParentalGate::lockedFor(), ParentalGate::Lock::kSeconds[0] - 0.5);

    // At once the right answer: the keys are held back and say why.
    auto& second = ask();
    EXPECT_EQ(second.note().text(), Txt::gateWait);
    app_test::typeAnswer(h, second, app_test::rightAnswer(second), false);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(second.typed(), "");
    ASSERT_EQ(ParentalGate::current(), &second) << "the waiting gate stays open";

    // Once the time is up the same gate takes answers again.
    h.advance(ParentalGate::Lock::kSeconds[0]);
    EXPECT_EQ(second.note().text(), "This does something.");
    app_test::typeAnswer(h, second, app_test::rightAnswer(second));
    EXPECT_EQ(passes, 1);
}

TEST_F(GateTest, ClosingLetsNothingThroughAndHoldsNothingBack) {
    auto& gate = ask();
    app_test::tapKey(h, gate, app_test::rightAnswer(gate).substr(0, 1));
    tapOn(gate.closeButton());
    EXPECT_EQ(ParentalGate::current(), nullptr);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(ParentalGate::lockedFor(), 0);
    auto& again = ask();
    app_test::typeAnswer(h, again, app_test::rightAnswer(again));
    EXPECT_EQ(passes, 1);
}

TEST_F(GateTest, ALinkWhileAGateIsOpenDoesNothingMore) {
    utils::WebLinks::open("https://www.vandrel.com/a");
    auto* gate = ParentalGate::current();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->note().text(), Txt::gateOpensWebPage);
    utils::WebLinks::open("https://www.vandrel.com/b");
    EXPECT_EQ(ParentalGate::current(), gate);
    EXPECT_EQ(engine::ui::PopUpManager::popUpCount(&h.stage()), 1);
    EXPECT_EQ(ParentalGate::ask([] {}, "x"), nullptr);
    app_test::typeAnswer(h, *gate, app_test::rightAnswer(*gate));
    EXPECT_EQ(browser.openedURLs(), std::vector<std::string>{"https://www.vandrel.com/a"});
}

TEST_F(GateTest, AnActionThatCannotBeUndoneWaitsForTheRightAnswer) {
    // What "Clear Data" puts behind the gate: the store is wiped only once it is passed.
    Settings::totName("Zoë");
    auto clearAll = [] { Settings::clear(); };
    for (bool right : {false, true}) {
        waitOutTheLock();
        auto gate = ParentalGate::ask(clearAll, "This clears all the data.");
        ASSERT_NE(gate, nullptr);
        EXPECT_EQ(Settings::totName(), "Zoë");
        app_test::typeAnswer(h, *gate,
                             right ? app_test::rightAnswer(*gate) : app_test::wrongAnswer(*gate));
        EXPECT_EQ(Settings::totName(), right ? "Toddler" : "Zoë") << right;
    }
}

TEST_F(GateTest, AThousandRandomTouchesNeverGetThrough) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(0, 960), y(0, 540);
    int gates = 0;
    for (int touch = 0; touch < 1000; ++touch) {
        if (!ParentalGate::current()) {
            // A toddler keeps at it: a new gate as soon as the last one went.
            utils::WebLinks::open("https://www.vandrel.com/kinlets/");
            ++gates;
        }
        const float tx = x(random), ty = y(random);
        h.tap(tx, ty, 1 + touch % 3);
    }
    EXPECT_TRUE(browser.openedURLs().empty());
    EXPECT_GT(gates, 3) << "the touches closed gates along the way";
}

TEST_F(GateTest, HeadlessAndScriptedRunsRecordWhatTheyWouldOpen) {
    struct Case {
        bool headless, scripted, openUrls, system;
    };
    for (const Case& c : std::vector<Case>{{false, false, false, true},
                                           {false, true, false, false},
                                           {false, true, true, true},
                                           {true, false, false, false},
                                           {true, true, false, false},
                                           {true, true, true, false},
                                           {false, false, true, true}}) {
        EXPECT_EQ(utils::WebLinks::usesSystemBrowser(c.headless, c.scripted, c.openUrls), c.system)
            << c.headless << c.scripted << c.openUrls;
        auto b = utils::WebLinks::makeBrowser(c.headless, c.scripted, c.openUrls);
        EXPECT_EQ(dynamic_cast<engine::SdlBrowser*>(b.get()) != nullptr, c.system);
        EXPECT_EQ(dynamic_cast<engine::LoggingBrowser*>(b.get()) != nullptr, !c.system);
    }
}
