/*
 * Keeps the register of demo pages, shows one of them at a time and draws the pictures and frames
 * that pages share. Pages enter the register during static initialisation, each as a name and a
 * function that builds it, and sorting by name makes an index independent of the order they arrive
 * in. The browser builds a page anew on every visit, so a page keeps no state between visits.
 * Arrows and lookups by name both end in the same switch by index.
 */
#include "DemoPages.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/display/Quad.h"
#include "engine/render/Texture.h"
#include "engine/text/TextField.h"

namespace demo {

// Built on the first call, so the vector is ready for registrations from other source files
// whichever of them initialises first.
std::vector<DemoPage>& demoPages() {
    static std::vector<DemoPage> pages;
    return pages;
}

// The result is there only so that DEMO_PAGE can make the call as the initialiser of a static
// constant.
bool registerDemoPage(std::string name, std::function<std::shared_ptr<engine::DisplayObject>()> make) {
    auto& pages = demoPages();
    pages.push_back({std::move(name), std::move(make)});
    std::sort(pages.begin(), pages.end(), [](const DemoPage& a, const DemoPage& b) { return a.name < b.name; });
    return true;
}

engine::TexturePtr drawDiscTexture(int n, const std::string& name,
                                   const std::function<void(float, float, float, std::uint8_t*)>& shade) {
    engine::PixelData px;
    px.width = px.height = n;
    // All bytes start at zero, so a pixel whose alpha the callback leaves alone stays transparent.
    px.rgba.assign(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Offsets are taken from pixel centres: for n = 64 they run from -31.5 to 31.5,
            // symmetric about the middle.
            float dx = x + 0.5f - n / 2.f, dy = y + 0.5f - n / 2.f;
            shade(dx, dy, std::sqrt(dx * dx + dy * dy), &px.rgba[(y * n + x) * 4]);
        }
    return engine::Texture::fromPixels(std::move(px), 1, name);
}

std::shared_ptr<engine::Sprite> makePageFrame(const std::string& title, std::uint32_t top,
                                              std::uint32_t bottom) {
    auto page = engine::Sprite::create();
    page->setName(title);
    auto sky = engine::Quad::create(960, 540);
    sky->setVertexColor(0, top);
    sky->setVertexColor(1, top);
    sky->setVertexColor(2, bottom);
    sky->setVertexColor(3, bottom);
    page->addChild(sky);
    auto heading = engine::text::TextField::create(700, 44, title, "Verdana", 28, 0xFFFFFF, true);
    heading->setPosition(130, 12);
    heading->setTouchable(false);
    page->addChild(heading);
    return page;
}

namespace {
// A round arrow button, pointing right or left.
engine::TexturePtr arrowTexture(bool right) {
    return drawDiscTexture(64, right ? "demo-next" : "demo-prev", [right](float dx, float dy, float d, std::uint8_t* p) {
        float ax = right ? dx : -dx;
        // A triangle with its tip at ax = 12, widening to 19.8 pixels either side of the axis at
        // ax = -10; negating dx mirrors it for the left arrow.
        bool arrow = ax > -10 && ax < 12 && std::fabs(dy) < (12 - ax) * 0.9f;
        p[0] = arrow ? 255 : 40;
        p[1] = arrow ? 255 : 150;
        p[2] = arrow ? 255 : 230;
        p[3] = static_cast<std::uint8_t>(std::clamp(31.f - d, 0.f, 1.f) * 255);
    });
}
}  // namespace

std::shared_ptr<DemoBrowser> DemoBrowser::create(const std::string& firstPage) {
    auto b = std::shared_ptr<DemoBrowser>(new DemoBrowser());
    for (bool right : {false, true}) {
        auto btn = engine::ui::Button::withPictures(arrowTexture(right));
        btn->setName(right ? "demoNext" : "demoPrev");
        btn->setPosition(right ? 960 - 74 : 10, 540 - 74);
        std::weak_ptr<DemoBrowser> weak = b;
        btn->addEventListener(engine::Event::TRIGGERED, [weak, right](engine::Event& e) {
            e.stopPropagation();
            if (auto self = weak.lock()) {
                int n = static_cast<int>(demoPages().size());
                // Going back adds n - 1 because % of a negative number is negative in C++: with 4
                // pages, index 0 goes to (0 + 3) % 4 = 3.
                if (n) self->showPage((self->index_ + (right ? 1 : n - 1)) % n);
            }
        });
        b->addChild(btn);
    }
    if (!firstPage.empty())
        b->showPage(firstPage);
    else
        b->showPage(0);
    return b;
}

void DemoBrowser::showPage(int index) {
    auto& pages = demoPages();
    // A bad index leaves the current page up; this also covers showPage(0) with no pages
    // registered.
    if (index < 0 || index >= static_cast<int>(pages.size())) return;
    if (page_) page_->removeFromParent(true);
    index_ = index;
    page_ = pages[index].make();
    // Replaces any name the page gave itself, such as the title set by makePageFrame.
    page_->setName("page:" + pages[index].name);
    // At the bottom of the child list, so the full-stage background does not cover the arrows.
    addChildAt(page_, 0);
}

void DemoBrowser::showPage(const std::string& name) {
    auto& pages = demoPages();
    for (int i = 0; i < static_cast<int>(pages.size()); ++i)
        if (pages[i].name == name) return showPage(i);
    showPage(0);
}

}  // namespace demo
