#pragma once
#include <functional>
#include <memory>
#include <string>

#include "widgets/VDButton.h"

namespace sprites {

// The large labelled button of the quick settings: its label is yellow while the setting it
// stands for is chosen, white otherwise.
class BigButton : public VDButton {
  public:
    using StateFunction = std::function<bool()>;

    // The icon is not shown; the pictures are the main atlas's "BigButton" and "BigButtonDown".
    static std::shared_ptr<BigButton> create(engine::TexturePtr icon = nullptr,
                                             std::string text = {},
                                             StateFunction stateFunction = nullptr);

    // Colours the label by the state function and returns what the function says then.
    bool vdFunc();

  protected:
    BigButton(engine::TexturePtr up, std::string text, engine::TexturePtr down);

  private:
    void onStateChange();

    StateFunction stateFunction_ = [] { return false; };
};

}  // namespace sprites
