#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "shell/Scene.h"

namespace engine {
class Sprite;
namespace text {
class TextField;
}
namespace ui {
class Button;
class ScrollContainer;
}  // namespace ui
}  // namespace engine
namespace sprites {
class VDButton;
}

namespace scenes {

// The parent's gallery of the child's paintings: small pictures, newest first (the one on the
// chalkboard now leading), each opened large with a touch, where it can be written to the
// desktop's pictures folder as a PNG or deleted after a question.
class Gallery : public Scene {
  public:
    static constexpr float kThumbGap = 12;
    static constexpr int kColumns = 4;

    static std::shared_ptr<Gallery> create();
    ~Gallery() override;

    // The paintings shown, in order (PaintingFiles names).
    const std::vector<std::string>& paintings() const { return names_; }
    // The one open large, if any.
    const std::optional<std::string>& opened() const { return opened_; }
    engine::ui::ScrollContainer& list() const { return *list_; }
    // What the last export said (the file's path, or why there is none).
    std::string exportMessage() const;

    // The button actions.
    void open(const std::string& name);
    void closeLarge();
    void exportOpened();
    void askToDelete();

    void dispose() override;

  protected:
    Gallery() = default;

  private:
    void init();
    void fillList();
    void deleteOpened();
    const engine::PixelData& board();

    std::vector<std::string> names_;
    std::optional<std::string> opened_;
    std::shared_ptr<engine::ui::ScrollContainer> list_;
    std::shared_ptr<engine::text::TextField> note_, empty_;
    std::shared_ptr<engine::Sprite> large_;
    std::shared_ptr<engine::text::TextField> exported_;
    engine::PixelData board_, smallBoard_;
    // Dies with the screen: an answer that comes later changes nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace scenes
