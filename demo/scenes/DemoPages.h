#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObjectContainer.h"
#include "engine/render/Texture.h"

namespace demo {

// A square texture of `n` pixels drawn pixel by pixel: `shade` gets the offset from the centre
// (dx, dy), the distance d, and the RGBA bytes to fill.
engine::TexturePtr drawDiscTexture(int n, const std::string& name,
                                   const std::function<void(float dx, float dy, float d, std::uint8_t* rgba)>& shade);

// A page's background and its heading, the same on every page.
std::shared_ptr<engine::Sprite> makePageFrame(const std::string& title, std::uint32_t top = 0x2E5E8C,
                                              std::uint32_t bottom = 0x0E1E33);

// A page of the engine demo: a container filling the 960 x 540 stage.
struct DemoPage {
    std::string name;
    std::function<std::shared_ptr<engine::DisplayObject>()> make;
};

// Pages register themselves at start-up (each page file holds one DEMO_PAGE).
std::vector<DemoPage>& demoPages();
bool registerDemoPage(std::string name, std::function<std::shared_ptr<engine::DisplayObject>()> make);

// The demo's root: shows one page at a time; arrows at the bottom corners page through.
class DemoBrowser : public engine::Sprite {
public:
    static std::shared_ptr<DemoBrowser> create(const std::string& firstPage = {});
    void showPage(int index);
    void showPage(const std::string& name);
    int pageIndex() const { return index_; }

private:
    DemoBrowser() = default;
    std::shared_ptr<engine::DisplayObject> page_;
    int index_ = -1;
};

}  // namespace demo

#define DEMO_PAGE(ident, title) \
    static const bool ident##_registered = ::demo::registerDemoPage(title, ident)
