#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/Activity.h"
#include "activities/bubbles/BubbleKinds.h"
#include "engine/anim/DelayedCallHandle.h"
#include "engine/core/Geometry.h"

namespace engine {
class Image;
class ParticleSystem;
class TouchEvent;
namespace text {
class TextField;
}
}  // namespace engine
namespace sprites::bubbles {
class Bubble;
}

namespace scenes {

// Bubble Match, the memory game: a board of baby bubbles, two of each baby, face down (or face
// up and covered). The child turns two over; a pair pops, a miss turns both back. A finished
// board congratulates the child by name with the number of misses, and a new board follows.
class PlimsyBubbleMatch : public Activity {
  public:
    static constexpr double kStepSeconds = 0.2;
    static constexpr double kSelectionSeconds = 1.5;
    static constexpr double kEndDelay = 0.5;
    static constexpr float kGap = 20;
    static constexpr engine::Point kFirstCorner{50, 60};

    static std::shared_ptr<PlimsyBubbleMatch> create();

    // The scale at which a board of `count` bubbles, `w` x `h` at scale 1, fits the stage.
    static float fitScale(int count, float size, float w, float h);

    // --- the board, for the tests ------------------------------------------------------------
    const std::vector<std::shared_ptr<sprites::bubbles::Bubble>>& board() const { return board_; }
    const std::vector<engine::Point>& positions() const { return positions_; }
    int boardCount() const { return count_; }
    float boardScale() const { return scale_; }
    bool flipsTurn() const { return flipTurns_; }
    int misses() const { return misses_; }
    int remaining() const { return remaining_; }
    sprites::bubbles::Bubble* firstChoice() const { return first_.get(); }
    bool isSelecting() const { return inTouch_; }
    bool isSettingUp() const { return made_ > 0 && made_ < count_; }
    // The congratulation for a board finished with `misses` misses.
    static std::string congratulation(const std::string& name, int misses);

    // The mark pair `kind` carries on its shells: three cells in a row, each a light square, a
    // dark square or a light diamond, so that no two of the kinds look alike without colour.
    static std::shared_ptr<engine::Sprite> makePairMark(int kind, float cell);
    static constexpr const char* kMarkName = "pairMark";

  protected:
    PlimsyBubbleMatch() = default;

    void startWave() override;
    void clearWave() override;
    void onWaveDone() override;
    void onLeave() override;

  private:
    void step();
    int randomFreeSlot();
    void placeBoard();
    void onBubbleTouch(const std::shared_ptr<sprites::bubbles::Bubble>& b,
                       engine::TouchEvent& event);
    void matched(std::shared_ptr<sprites::bubbles::Bubble> a,
                 std::shared_ptr<sprites::bubbles::Bubble> b);
    void leaveBoard(const std::shared_ptr<sprites::bubbles::Bubble>& b);
    void showEnd();

    // The board being set up and played.
    int count_ = 0;
    float scale_ = 1;
    bool flipTurns_ = false, colored_ = false, marked_ = false;
    std::vector<std::shared_ptr<sprites::bubbles::Bubble>> slots_;
    std::array<bool, sprites::bubbles::BubbleKinds::kBabies> used_{};
    std::vector<engine::Point> positions_;
    engine::Point cursor_{};
    int made_ = 0;
    int lastSlot_ = 0;  // kept from board to board
    std::vector<std::shared_ptr<sprites::bubbles::Bubble>> board_;
    // Found pairs, still bursting: out of the game, gone once their smoke has cleared.
    std::vector<std::shared_ptr<sprites::bubbles::Bubble>> leaving_;
    std::shared_ptr<sprites::bubbles::Bubble> first_;
    bool inTouch_ = false;
    int remaining_ = 0, misses_ = 0;
    engine::DelayedCallHandle selection_;
};

}  // namespace scenes
