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
#include "widgets/ParentalGate.h"

namespace app_test {

// A number written out as the gate writes it ("two thousand four hundred", "thirty-seven");
// -1 when it is none.
inline int numberInWords(const std::string& text) {
    static const std::map<std::string, int> words = {
        {"zero", 0},      {"one", 1},       {"two", 2},        {"three", 3},     {"four", 4},
        {"five", 5},      {"six", 6},       {"seven", 7},      {"eight", 8},     {"nine", 9},
        {"ten", 10},      {"eleven", 11},   {"twelve", 12},    {"thirteen", 13}, {"fourteen", 14},
        {"fifteen", 15},  {"sixteen", 16},  {"seventeen", 17}, {"eighteen", 18}, {"nineteen", 19},
        {"twenty", 20},   {"thirty", 30},   {"forty", 40},     {"fifty", 50},    {"sixty", 60},
        {"seventy", 70},  {"eighty", 80},   {"ninety", 90}};
    std::string spaced = text;
    for (char& c : spaced)
        if (c == '-') c = ' ';
    std::istringstream in(spaced);
    int total = 0, part = 0;
    bool any = false;
    for (std::string w; in >> w;) {
        if (w == "and") continue;
        if (w == "thousand") {
            total += part * 1000;
            part = 0;
        } else if (w == "hundred") {
            part *= 100;
        } else if (auto n = words.find(w); n != words.end()) {
            part += n->second;
            any = true;
        } else {
            return -1;
        }
    }
    return any ? total + part : -1;
}

// The sum a question "What is two thousand plus seventeen?" asks for; -1 when it is not such
// a question.
inline int sumAsked(const std::string& question) {
    const std::string head = "What is ", plus = " plus ";
    const auto p = question.find(plus);
    if (question.rfind(head, 0) != 0 || p == std::string::npos || question.back() != '?')
        return -1;
    const int a = numberInWords(question.substr(head.size(), p - head.size()));
    const int b = numberInWords(question.substr(p + plus.size(), question.size() - p - plus.size() - 1));
    return a < 0 || b < 0 ? -1 : a + b;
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
    return std::to_string(sum == 9999 ? 9998 : sum + 1);
}

}  // namespace app_test
