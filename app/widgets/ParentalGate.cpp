/*
 * Asks a sum written out in words and runs a callback only if the right answer is typed. ask()
 * builds the gate and opens it as a pop-up; each key then goes through press() to Answer, which
 * says whether to go on typing or to finish. A wrong answer closes the gate and makes the shared
 * Lock wait, which the next gate shows by disabling its keys. Every ending by key or close button
 * goes through finish(), which works once per gate.
 */
#include "widgets/ParentalGate.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "Assets.h"
#include "Txt.h"
#include "engine/anim/Juggler.h"
#include "engine/core/Random.h"
#include "engine/display/Stage.h"
#include "engine/filters/DropShadowFilter.h"
#include "engine/runtime/Clock.h"
#include "engine/text/TextField.h"
#include "engine/ui/Button.h"
#include "engine/ui/PopUpManager.h"
#include "engine/ui/Theme.h"
#include "utils/Utils.h"
#include "widgets/VDButton.h"
#include "widgets/VDImage.h"

namespace scenes::components {

namespace {
constexpr float kStageW = 960, kStageH = 540;
constexpr float kScale = 0.94f;
// Two rows of six keys: five digits and "Clear" above, five digits and "OK" below.
constexpr int kColumns = 6;
constexpr float kKeyW = 112, kKeyH = 80, kKeyGap = 14;
constexpr float kKeysTop = 228;
constexpr float kCloseInset = 30;
constexpr std::uint32_t kFrameTint = 0x2F6FC0, kInsideTint = 0x86BCEB, kTitleColor = 0xFFE14D;

// Weak, so remembering the open gate doesn't keep it alive.
std::weak_ptr<ParentalGate> gOpen;

double now() {
    return engine::Clock::shared().elapsedSeconds();
}
}  // namespace

ParentalGate::Answer::Result ParentalGate::Answer::press(int key) {
    if (key == Clear) {
        typed.clear();
        return Result::Typing;
    }
    // Compared as text, so the typed digits must match exactly: for 7777, "777" is wrong, and so
    // is an empty entry.
    if (key == Ok) return typed == std::to_string(expected) ? Result::Right : Result::Wrong;
    if (key < 0 || key > 9 || typed.size() >= kAnswerDigits) return Result::Wrong;
    typed += static_cast<char>('0' + key);
    return Result::Typing;
}

double ParentalGate::Lock::lockedFor(double now) const {
    // A clock set back (never in a run) ends the wait rather than stretching it.
    if (now < at) return 0;
    // Never negative: once the wait is over this stays 0.
    return std::max(0.0, until - now);
}

void ParentalGate::Lock::wrong(double now) {
    int s = step;
    // Every ten quiet minutes after the last wait step it back once.
    if (until >= 0 && now > until) s -= static_cast<int>((now - until) / kQuietSeconds);
    const int last = static_cast<int>(kSeconds.size()) - 1;
    // A long quiet time can take the step far below 0, which would be no valid index.
    s = std::clamp(s, 0, last);
    at = now;
    until = now + kSeconds[static_cast<std::size_t>(s)];
    // After the longest wait the step stays there, so further wrong answers repeat it.
    step = std::min(s + 1, last);
}

ParentalGate::Lock& ParentalGate::lock() {
    // One lock for all gates, kept as long as the program runs, so closing a gate and asking again
    // doesn't shorten the wait.
    static Lock l;
    return l;
}

std::array<int, ParentalGate::kKeys> ParentalGate::keypad(std::mt19937_64& random) {
    std::array<int, 10> digits;
    std::iota(digits.begin(), digits.end(), 0);
    std::shuffle(digits.begin(), digits.end(), random);
    // Places 0 to 4 and 6 to 10 get the shuffled digits, each digit once. Places 5 and 11 end the
    // two rows of six, which puts "Clear" above "OK".
    std::array<int, kKeys> order{};
    std::copy(digits.begin(), digits.begin() + 5, order.begin());
    order[5] = Answer::Clear;
    std::copy(digits.begin() + 5, digits.end(), order.begin() + 6);
    order[11] = Answer::Ok;
    return order;
}

std::pair<int, int> ParentalGate::sum(std::mt19937_64& random) {
    // Read at a glance, four digits to type.
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    // The first number is 1000 to 9900 in whole hundreds, the second 11 to 99. The sum therefore
    // lies between 1011 and 9999 and always has four digits, as in 7700 + 77 = 7777.
    const int a = 1000 * (1 + below(9)) + 100 * below(10);
    return {a, 11 + below(89)};
}

std::shared_ptr<ParentalGate> ParentalGate::ask(std::function<void()> onPassed,
                                                std::string whatHappens) {
    // One gate at a time: a second request gets null, and its callback is dropped without being
    // called.
    if (current()) return nullptr;
    auto gate = std::shared_ptr<ParentalGate>(new ParentalGate());
    gate->onPassed_ = std::move(onPassed);
    gate->build(std::move(whatHappens));
    engine::ui::PopUpManager::addPopUp(gate, true, false);
    // press() and finish() ignore everything until this is set, after the gate has been built and
    // added.
    gate->open_ = true;
    gOpen = gate;
    return gate;
}

ParentalGate* ParentalGate::current() {
    auto g = gOpen.lock();
    // The pointer returned doesn't own the gate, so ask for it anew instead of storing it. A gate
    // that has finished no longer counts, even if something still holds it.
    return g && g->open_ && !g->isDisposed() ? g.get() : nullptr;
}

double ParentalGate::lockedFor() {
    return lock().lockedFor(now());
}

void ParentalGate::build(std::string whatHappens) {
    setName("ParentalGate");
    whatHappens_ = std::move(whatHappens);

    // The expected answer and the question come from the same pair and have to stay together.
    const auto [a, b] = sum(engine::Random::engine());
    answer_.expected = a + b;
    question_ = Txt::gateQuestion(a, b);

    auto atlas = Assets::getAtlas();
    auto frame = sprites::VDImage::create(atlas->getTexture("WindowOutside"));
    frame->setPosition(kStageW / 2, kStageH / 2);
    frame->setColor(kFrameTint);
    addChild(frame);
    auto inside = sprites::VDImage::create(atlas->getTexture("WindowInside"));
    inside->setPosition(kStageW / 2, kStageH / 2);
    inside->setColor(kInsideTint);
    addChild(inside);

    auto title =
        engine::text::TextField::create(700, 100, Txt::gateTitle, "snapWhite", 60, kTitleColor);
    title->alignPivot();
    title->setPosition(kStageW / 2, 34);
    addChild(title);

    // The longest question ("seven thousand seven hundred plus seventy-seven") still on one line.
    auto question = engine::text::TextField::create(800, 80, question_, "snap", 40, 0xFFFFFF);
    question->setWordWrap(false);
    question->setAutoScale(true);
    question->alignPivot();
    question->setPosition(kStageW / 2, 112);
    question->setFilter(utils::Utils::shadow(4));
    addChild(question);

    constexpr float kBoxW = 280;
    auto box = engine::ui::Theme::current().makeSkin(engine::ui::Skin::ValueBox, kBoxW, 66);
    box->setPosition((kStageW - kBoxW) / 2, 148);
    box->setTouchable(false);
    addChild(box);
    entry_ = engine::text::TextField::create(kBoxW, 66, "", "PUSAB", 40,
                                             engine::ui::Theme::current().textColor);
    entry_->setPosition(box->x(), box->y());
    entry_->setTouchable(false);
    addChild(entry_);
    showEntry();

    // The digits take new places every time; "Clear" and "OK" keep theirs.
    const auto order = keypad(engine::Random::engine());

    // Centres the row: six keys of 112 and five gaps of 14 make 742, which leaves 109 on each side
    // of 960.
    const float left = (kStageW - kColumns * kKeyW - (kColumns - 1) * kKeyGap) / 2;
    // The gate holds the buttons and they hold these listeners, so a strong pointer here would
    // form a cycle that never frees the gate.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    for (std::size_t i = 0; i < order.size(); ++i) {
        const int key = order[i];
        const std::string label = key == Answer::Clear ? Txt::gateClear
                                  : key == Answer::Ok  ? Txt::ok
                                                       : std::to_string(key);
        auto b = engine::ui::Button::create(label);
        b->setSize(kKeyW, kKeyH);
        b->labelField().setFontSize(key <= 9 ? 44 : 30);
        // Place 7 is column 1, row 1, which puts it at x = 109 + 126 = 235 and y = 228 + 94 = 322.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        b->setPosition(left + col * (kKeyW + kKeyGap), kKeysTop + row * (kKeyH + kKeyGap));
        b->addEventListener(engine::Event::TRIGGERED, [weak, key](engine::Event& e) {
            // The keys' presses end here; they are nobody's navigation.
            e.stopPropagation();
            if (auto self = std::static_pointer_cast<ParentalGate>(weak.lock())) self->press(key);
        });
        keys_.push_back(b);
        addChild(b);
    }

    note_ = engine::text::TextField::create(800, 60, whatHappens_, "kristen", 30, 0xFFFFFF);
    note_->alignPivot();
    // Below both rows: 228 + 160 + 14 + 48 = 450 for the middle of the note.
    note_->setPosition(kStageW / 2, kKeysTop + 2 * kKeyH + kKeyGap + 48);
    note_->setFilter(utils::Utils::shadow(4));
    note_->setTouchable(false);
    addChild(note_);

    closeBtn_ = sprites::VDButton::create(atlas->getTexture("BtnX"));
    closeBtn_->setPosition(kStageW - kCloseInset - closeBtn_->width(),
                           kStageH - kCloseInset - closeBtn_->height());
    closeBtn_->addEventListener(engine::Event::TRIGGERED, [weak](engine::Event& e) {
        e.stopPropagation();
        if (auto self = std::static_pointer_cast<ParentalGate>(weak.lock())) self->close();
    });
    addChild(closeBtn_);

    setScale(kScale);
    // Scaling works from the top left corner, so half of the space gained goes on each side: 28.8
    // across and 16.2 down.
    setPosition(kStageW * (1 - kScale) / 2, kStageH * (1 - kScale) / 2);

    // Just after a wrong answer the keys wait; they come back by themselves.
    if (const double wait = lockedFor(); wait > 0) {
        setLocked(true);
        engine::juggler().delayedCall(*this, wait, [weak] {
            if (auto self = std::static_pointer_cast<ParentalGate>(weak.lock()))
                self->setLocked(false);
        });
    }
}

void ParentalGate::setLocked(bool locked) {
    for (auto& k : keys_) k->setEnabled(!locked);
    // Once the wait is over, the note again tells what passing the gate will do.
    note_->setText(locked ? Txt::gateWait : whatHappens_);
}

void ParentalGate::showEntry() {
    std::string shown;
    for (std::size_t i = 0; i < kAnswerDigits; ++i) {
        // Every place is shown, typed or not: after 4 and 7 the box reads "4 7 _ _".
        if (i) shown += ' ';
        shown += i < answer_.typed.size() ? answer_.typed[i] : '_';
    }
    entry_->setText(shown);
}

void ParentalGate::press(int key) {
    // Asks the lock itself and doesn't rely on the keys being disabled.
    if (!open_ || lockedFor() > 0) return;
    switch (answer_.press(key)) {
        case Answer::Result::Typing:
            showEntry();
            break;
        case Answer::Result::Right:
            // Recorded before finish(), since the callback run there may open another gate, which
            // reads the lock while it is built.
            lock().right();
            finish(true);
            break;
        case Answer::Result::Wrong:
            lock().wrong(now());
            finish(false);
            break;
    }
}

void ParentalGate::close() {
    // Leaving without an answer isn't a wrong answer, so the lock stays as it is.
    finish(false);
}

void ParentalGate::finish(bool passed) {
    if (!open_) return;
    // Cleared first, so a second call does nothing and current() is null by the time the callback
    // runs, which lets the callback ask again.
    open_ = false;
    // Keep ourselves alive past the removal: the pop-up layer may hold the last reference.
    auto keep = shared_from_this();
    // Moved to a local because dispose() clears onPassed_. The callback runs last, with the gate
    // already taken down.
    auto onPassed = std::move(onPassed_);
    onPassed_ = nullptr;
    engine::ui::PopUpManager::removePopUp(this, true);
    if (passed && onPassed) onPassed();
}

void ParentalGate::dispose() {
    if (isDisposed()) return;
    // A gate disposed from elsewhere counts as not passed: its callback is dropped, and a later
    // finish() does nothing.
    open_ = false;
    onPassed_ = nullptr;
    Sprite::dispose();
}

}  // namespace scenes::components
