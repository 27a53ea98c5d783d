#pragma once
// How things that float up and down look over a stretch of time: the band each stays in, how
// long one bob takes, and when it first reaches the top of its band.
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/testing/Harness.h"

namespace app_test {

struct Bobbing {
    float lowest = 0, highest = 0;  // y, in the object's parent
    double period = 0;              // seconds from one top to the next; 0 if it never turned
    double firstTop = 0;            // seconds into the watch
};

// Runs `seconds` of frames and watches the y of each object.
inline std::vector<Bobbing> watchBobbing(engine::testing::Harness& h,
                                         const std::vector<const engine::DisplayObject*>& objects,
                                         double seconds) {
    const double frame = 1.0 / 60;
    std::vector<std::vector<float>> ys(objects.size());
    for (double t = 0; t < seconds; t += frame) {
        h.frames(1);
        for (std::size_t i = 0; i < objects.size(); ++i) ys[i].push_back(objects[i]->y());
    }
    std::vector<Bobbing> out;
    for (const auto& y : ys) {
        Bobbing b;
        b.lowest = b.highest = y.front();
        for (float v : y) {
            b.lowest = v < b.lowest ? v : b.lowest;
            b.highest = v > b.highest ? v : b.highest;
        }
        // Tops: samples higher than both neighbours (y grows downwards, so "top" is the
        // smallest y; either end of the band serves to time a bob).
        std::vector<double> tops;
        for (std::size_t k = 1; k + 1 < y.size(); ++k)
            if (y[k] <= y[k - 1] && y[k] < y[k + 1]) tops.push_back(k * frame);
        if (!tops.empty()) b.firstTop = tops.front();
        if (tops.size() >= 2) b.period = (tops.back() - tops.front()) / (tops.size() - 1);
        out.push_back(b);
    }
    return out;
}

// What an object should look like floating: the band it keeps to and how long one bob takes.
struct ExpectedBob {
    const engine::DisplayObject* object;
    float lowest, highest;
    double period;
};

// Watches the objects for `seconds` and checks each against what it should look like; returns
// what was seen, in the same order.
inline std::vector<Bobbing> expectBobbing(engine::testing::Harness& h,
                                          const std::vector<ExpectedBob>& expected,
                                          double seconds) {
    std::vector<const engine::DisplayObject*> watched;
    for (const auto& e : expected) watched.push_back(e.object);
    auto seen = watchBobbing(h, watched, seconds);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(seen[i].lowest, expected[i].lowest, 0.05) << "object " << i;
        EXPECT_NEAR(seen[i].highest, expected[i].highest, 0.05) << "object " << i;
        EXPECT_NEAR(seen[i].period, expected[i].period, 0.03) << "object " << i;
    }
    return seen;
}

}  // namespace app_test
