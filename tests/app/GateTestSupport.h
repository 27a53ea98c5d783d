#pragma once
// Answering the parental gate as a grown-up does: read the question, work out the sum, and
// tap the keys where they are shown.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "engine/display/Stage.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "guardian/ParentalGate.h"

namespace app_test {

// The sum a question "What is seven plus five?" asks for; -1 when it is not such a question.
inline int sumAsked(const std::string& question) {
    static const std::map<std::string, int> numbers = {
        {"zero", 0}, {"one", 1}, {"two", 2},   {"three", 3}, {"four", 4},
        {"five", 5}, {"six", 6}, {"seven", 7}, {"eight", 8}, {"nine", 9}};
    std::istringstream words(question);
    std::string what, is, a, plus, b;
    words >> what >> is >> a >> plus >> b;
    if (what != "What" || is != "is" || plus != "plus" || b.empty() || b.back() != '?') return -1;
    b.pop_back();
    auto x = numbers.find(a), y = numbers.find(b);
    return x == numbers.end() || y == numbers.end() ? -1 : x->second + y->second;
}

// Taps the gate's key with that label ("7", "Clear", "OK") in the middle.
inline void tapKey(engine::testing::Harness& h, scenes::components::ParentalGate& gate,
                   const std::string& label) {
    for (const auto& k : gate.keys()) {
        if (k->label() != label) continue;
        auto r = k->getBounds(&h.stage());
        h.tap(r.x + r.width / 2, r.y + r.height / 2);
        return;
    }
    ADD_FAILURE() << "no key " << label;
}

// Types `digits` and confirms with "OK"; first waits, as a grown-up would, while the keys are
// held back after an earlier wrong answer (unless `waitForKeys` is off).
inline void typeAnswer(engine::testing::Harness& h, scenes::components::ParentalGate& gate,
                       const std::string& digits, bool waitForKeys = true) {
    if (waitForKeys) h.advance(scenes::components::ParentalGate::lockedFor() + 0.05);
    for (char d : digits) tapKey(h, gate, std::string(1, d));
    tapKey(h, gate, "OK");
}

// The right answer, and a wrong one of the same length.
inline std::string rightAnswer(const scenes::components::ParentalGate& gate) {
    return std::to_string(sumAsked(gate.question()));
}
inline std::string wrongAnswer(const scenes::components::ParentalGate& gate) {
    int sum = sumAsked(gate.question());
    return std::to_string(sum == 18 ? 17 : sum + 1);
}

}  // namespace app_test
