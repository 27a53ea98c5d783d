#pragma once
#include <memory>
#include <string>
#include <vector>

#include "activities/Activity.h"

namespace engine {
class ParticleSystem;
namespace text {
class TextField;
}
}  // namespace engine
namespace sprites {
class Balloon;
}

namespace scenes {

// Balloon Pop: a wave of balloons rises from below the screen and floats up again and again
// until the child has popped every one; then the child's name is cheered among stars, and the
// next wave comes.
class PlimsyBalloons : public Activity {
  public:
    static std::shared_ptr<PlimsyBalloons> create();
    ~PlimsyBalloons() override;

    static constexpr double kBalloonInterval = 0.1;
    static constexpr double kRiseStartMax = 5;
    static constexpr double kEndCheckDelay = 0.2;
    static constexpr float kOpaque = 0.99999f, kSeeThrough = 0.73f;

    // Seconds for one rise: `r` uniform on [0, 1), the speed settings as given.
    static double riseSeconds(double r, double minimum, double maximum);
    // The height of the congratulation's box for a name.
    static float congratulationHeight(const std::string& name);

    int balloonCount() const { return count_; }
    std::vector<sprites::Balloon*> balloons() const;
    engine::text::TextField* congratulation() const { return endText(); }
    engine::ParticleSystem* endStars() const { return endEffect(0); }

  protected:
    PlimsyBalloons() = default;
    void startWave() override;
    void clearWave() override;
    void onWaveDone() override;

  private:
    void addBalloon();
    void rise(const std::shared_ptr<sprites::Balloon>& balloon);
    void endCheck();
    void showEnd();

    int count_ = 0;
    float nextAlpha_ = kOpaque;
};

}  // namespace scenes
