// Text fields: every registered font, alignments, wrapping, bold markup and an input field.
#include "DemoPages.h"
#include "engine/display/Quad.h"
#include "engine/text/FontRegistry.h"
#include "engine/text/TextField.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Theme.h"

namespace demo {
namespace {

// Builds a page of text samples: one line for each listed font that is registered, three alignment
// boxes, a wrapped paragraph with bold markup, and an input field. Fonts fill the left column, the
// rest the right. Positions are fixed except in the font column, where each line drawn moves the
// next one down.
std::shared_ptr<engine::DisplayObject> makeText() {
    using namespace engine::text;
    auto page = makePageFrame("Text fields", 0x1F6E5A, 0x0A2A22);
    float y = 70;
    for (const char* font : {"Verdana", "PUSAB", "Ubuntu", "snap", "kristen", "cheeseburger"}) {
        if (!FontRegistry::instance().has(font)) continue;
        // Room for a line of the tallest face at this size.
        auto f = TextField::create(440, 46, std::string(font) + ": Plimsy Baby 0123", font, 26, 0xFFFFFF);
        f->setHAlign(HAlign::Left);
        f->setPosition(20, y);
        page->addChild(f);
        // Reached only for a registered font, so a skipped one leaves no gap. The step of 48
        // leaves 2 between fields 46 high.
        y += 48;
    }
    const struct {
        HAlign h;
        VAlign v;
        const char* text;
    } boxes[] = {{HAlign::Left, VAlign::Top, "left, top"},
                 {HAlign::Center, VAlign::Center, "centre, middle"},
                 {HAlign::Right, VAlign::Bottom, "right, bottom"}};
    for (int i = 0; i < 3; ++i) {
        // Two boxes to a row: the third gets column 0, row 1, at 500, 150. This y is separate from
        // the font column's and hides it inside the loop.
        const float x = 500 + (i % 2) * 220, y = 70 + (i / 2) * 80;
        auto box = engine::Quad::create(200, 60, 0x000000);
        box->setAlpha(0.3f);
        box->setPosition(x, y);
        page->addChild(box);
        // Same size and place as the dark quad, so the quad shows the bounds the text is aligned
        // to.
        auto f = TextField::create(200, 60, boxes[i].text, "Verdana", 18, 0xFFFF80);
        f->setHAlign(boxes[i].h);
        f->setVAlign(boxes[i].v);
        f->setPosition(x, y);
        page->addChild(f);
    }
    auto wrapped = TextField::create(420, 120,
                                     "A long line wraps at the edge of its box, and <b>bold</b> "
                                     "words stand out where the markup asks for them.",
                                     "Verdana", 18, 0xFFFFFF);
    // Needed for the bold tags to be read as markup instead of plain text.
    wrapped->setMarkup(true);
    wrapped->setHAlign(HAlign::Left);
    wrapped->setVAlign(VAlign::Top);
    wrapped->setPosition(500, 240);
    page->addChild(wrapped);
    auto input = engine::ui::TextInput::create(420);
    input->setPrompt("Type here");
    input->setPosition(500, 400);
    page->addChild(input);
    return page;
}

}  // namespace

DEMO_PAGE(makeText, "text");

}  // namespace demo
