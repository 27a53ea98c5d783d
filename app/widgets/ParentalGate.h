#pragma once
#include <array>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"

namespace engine {
namespace text {
class TextField;
}
namespace ui {
class Button;
}
}  // namespace engine
namespace sprites {
class VDButton;
}

namespace scenes::components {

// A question for grown-ups in front of everything that leaves the app or cannot be undone: a
// sum written out in words, answered on a keypad whose digits change places every time. A
// toddler's mashing closes it; only the right answer lets through what was asked for.
class ParentalGate : public engine::Sprite {
  public:
    // Every answer has four digits ("What is two thousand four hundred plus seventeen?"), so
    // random presses on the twelve keys pass one attempt in about 174,000.
    static constexpr std::size_t kAnswerDigits = 4;

    // How long no gate can be passed after a wrong answer. Each wrong answer in a row waits
    // longer, so mashing gets only a handful of attempts an hour; ten quiet minutes after a
    // wait step it back once, and a right answer at once to the first.
    struct Lock {
        static constexpr std::array<double, 5> kSeconds = {5, 15, 60, 300, 900};
        static constexpr double kQuietSeconds = 600;
        // Clock times (seconds) of the last wrong answer and of the end of its wait.
        double at = -1, until = -1;
        // The step the next wrong answer's wait is taken from, before quiet time.
        int step = 0;

        double lockedFor(double now) const;
        void wrong(double now);
        void right() { step = 0; }
    };
    // One lock for the whole app, so a new gate on another screen waits too.
    static Lock& lock();

    // The keypad's keys, left to right and top to bottom: two rows of six, five shuffled digits
    // and "Clear" above, the other five and "OK" below.
    static constexpr std::size_t kKeys = 12;
    static std::array<int, kKeys> keypad(std::mt19937_64& random);
    // The two numbers of a new question: thousands and hundreds, plus 11 to 99.
    static std::pair<int, int> sum(std::mt19937_64& random);

    // The typing of one answer: digits, "Clear" and "OK". A third digit, or "OK" with anything
    // but the answer, is a wrong answer.
    struct Answer {
        enum Key { Clear = 10, Ok = 11 };
        enum class Result { Typing, Right, Wrong };
        int expected = 0;
        std::string typed;
        // `key`: a digit 0 to 9, Clear or Ok.
        Result press(int key);
    };

    // Opens a gate over everything on the stage; `onPassed` runs once, after the gate has
    // closed on the right answer. `whatHappens` tells the grown-up, in plain words, what
    // passing does. While a gate is open nothing more opens: returns null.
    static std::shared_ptr<ParentalGate> ask(std::function<void()> onPassed,
                                             std::string whatHappens);
    // The gate now open, or null.
    static ParentalGate* current();
    // Seconds until answers count again after a wrong one; 0 when they count.
    static double lockedFor();

    const std::string& question() const { return question_; }
    // The digits typed so far.
    const std::string& typed() const { return answer_.typed; }
    // The keypad's keys in their places, left to right and top to bottom.
    const std::vector<std::shared_ptr<engine::ui::Button>>& keys() const { return keys_; }
    sprites::VDButton& closeButton() const { return *closeBtn_; }
    engine::text::TextField& note() const { return *note_; }
    bool isOpen() const { return open_; }
    // Closes it and lets nothing through (the close button).
    void close();

    void dispose() override;

  protected:
    ParentalGate() = default;

  private:
    void build(std::string whatHappens);
    void press(int key);
    void finish(bool passed);
    void showEntry();
    void setLocked(bool locked);

    std::function<void()> onPassed_;
    std::string question_, whatHappens_;
    Answer answer_;
    std::vector<std::shared_ptr<engine::ui::Button>> keys_;
    std::shared_ptr<engine::text::TextField> entry_, note_;
    std::shared_ptr<sprites::VDButton> closeBtn_;
    bool open_ = false;
};

}  // namespace scenes::components
