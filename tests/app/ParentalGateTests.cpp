#include <gtest/gtest.h>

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
#include "guardian/ParentalGate.h"
#include "settings/Settings.h"
#include "tests/app/support/AppFixture.h"
#include "utils/WebLinks.h"
#include "widgets/VDButton.h"

using scenes::components::ParentalGate;

namespace {

class GateTest : public app_test::StageFixture {
  protected:
    void SetUp() override {
        StageFixture::SetUp();
        utils::WebLinks::setBrowser(&browser);
        waitOutTheLock();
    }
    void TearDown() override {
        if (auto* g = ParentalGate::current()) g->close();
        utils::WebLinks::setBrowser(nullptr);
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
        EXPECT_GE(sum, 10) << gate.question();
        EXPECT_LE(sum, 18) << gate.question();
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

TEST_F(GateTest, TypingAnAnswer) {
    using A = ParentalGate::Answer;
    using R = A::Result;
    struct Case {
        std::vector<int> keys;
        R result;
    };
    // The answer is 13.
    const std::vector<Case> cases = {
        {{1, 3, A::Ok}, R::Right},
        {{1, 4, A::Clear, 1, 3, A::Ok}, R::Right},
        {{A::Clear, 1, 3, A::Ok}, R::Right},
        {{3, 1, A::Ok}, R::Wrong},
        {{1, A::Ok}, R::Wrong},
        {{A::Ok}, R::Wrong},
        {{0, 1, 3, A::Ok}, R::Wrong},  // the third digit already ends it
        {{1, 3, 3}, R::Wrong},
        {{1, 3}, R::Typing},
    };
    for (const Case& c : cases) {
        A answer{13, ""};
        R last = R::Typing;
        for (int key : c.keys) {
            last = answer.press(key);
            if (last != R::Typing) break;
        }
        EXPECT_EQ(last, c.result) << ::testing::PrintToString(c.keys);
    }
}

TEST_F(GateTest, RandomKeysPassFarLessThanOnceInAThousandAttempts) {
    // A toddler pressing any of the twelve keys at random until the gate closes.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> anyKey(0, 11);
    const int attempts = 400000;
    int passed = 0;
    for (int i = 0; i < attempts; ++i) {
        ParentalGate::Answer answer{10 + i % 9, ""};
        for (;;) {
            const auto r = answer.press(anyKey(random));
            if (r == ParentalGate::Answer::Result::Typing) continue;
            if (r == ParentalGate::Answer::Result::Right) ++passed;
            break;
        }
    }
    EXPECT_LT(passed, attempts / 1000) << passed << " of " << attempts;
}

TEST_F(GateTest, TheRightAnswerRunsTheActionOnceAfterTheGateHasClosed) {
    auto& gate = ask();
    auto keep = std::static_pointer_cast<ParentalGate>(gate.self());
    app_test::tapKey(h, gate, app_test::rightAnswer(gate).substr(0, 1));
    EXPECT_EQ(gate.typed(), app_test::rightAnswer(gate).substr(0, 1));
    EXPECT_EQ(passes, 0);
    app_test::tapKey(h, gate, app_test::rightAnswer(gate).substr(1));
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
    EXPECT_GT(ParentalGate::lockedFor(), ParentalGate::kLockSeconds - 0.5);

    // At once the right answer: the keys are held back and say why.
    auto& second = ask();
    EXPECT_EQ(second.note().text(), Txt::gateWait);
    app_test::typeAnswer(h, second, app_test::rightAnswer(second), false);
    EXPECT_EQ(passes, 0);
    EXPECT_EQ(second.typed(), "");
    ASSERT_EQ(ParentalGate::current(), &second) << "the waiting gate stays open";

    // Once the time is up the same gate takes answers again.
    h.advance(ParentalGate::kLockSeconds);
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
