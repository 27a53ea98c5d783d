#pragma once
#include <memory>

#include "engine/filters/FilterEffect.h"
#include "engine/filters/FragmentFilter.h"

namespace engine {

// Bends the object into a horizontal wave: each row moves sideways by
//   amplitude * sin(2 pi * frequency * (row's fraction of the height) + speed * time),
// so `frequency` waves run down the object, `amplitude` units wide, travelling at `speed`
// radians a second (0 stands still).
class SineWaveFilter : public FragmentFilter {
  public:
    static std::shared_ptr<SineWaveFilter> create(float frequency = 15, float amplitude = 10,
                                                  float speed = 0, float resolution = 1) {
        return std::shared_ptr<SineWaveFilter>(
            new SineWaveFilter(frequency, amplitude, speed, resolution));
    }

    float frequency() const { return frequency_; }
    float amplitude() const { return amplitude_; }
    float speed() const { return speed_; }
    void setFrequency(float waves);
    void setAmplitude(float units);
    void setSpeed(float radiansPerSecond);

  protected:
    SineWaveFilter(float frequency, float amplitude, float speed, float resolution);
    bool isAnimated() const override { return speed_ != 0 && amplitude_ != 0; }
    FilterPadding padding() const override;
    RenderTexture* process(FilterContext& ctx) override;

  private:
    float frequency_, amplitude_, speed_;
    FilterEffect effect_;
};

}  // namespace engine
