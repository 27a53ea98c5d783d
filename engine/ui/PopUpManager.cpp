/*
 * Keeps pop-ups as children of one named sprite on the stage, found by name rather than held in a
 * variable. A modal pop-up is stored as two neighbours, its overlay and then the pop-up itself,
 * and removal, the topmost test and the count all rely on that order. The layer is created by the
 * first addPopUp and tidies itself once per frame.
 */
#include "engine/ui/PopUpManager.h"

#include <stdexcept>

#include "engine/display/Quad.h"
#include "engine/display/Stage.h"
#include "engine/ui/Theme.h"

namespace engine::ui {
namespace {

constexpr const char* kLayerName = "popUpLayer";
constexpr const char* kOverlayName = "popUpOverlay";

Stage* stageOr(Stage* s) {
    Stage* st = s ? s : Stage::current();
    if (!st) throw std::logic_error("PopUpManager: no stage");
    return st;
}

Sprite* findLayer(Stage& st) {
    return dynamic_cast<Sprite*>(st.getChildByName(kLayerName));
}

Sprite& layerOf(Stage& st) {
    if (Sprite* l = findLayer(st)) return *l;
    auto layer = Sprite::create();
    layer->setName(kLayerName);
    Sprite* raw = layer.get();
    // Keep the layer on top of what the program adds later, and drop overlays whose pop-up
    // went away by other means.
    layer->addEventListener(Event::ENTER_FRAME, [raw](Event&) {
        Stage* s = raw->stage();
        if (!s) return;
        if (s->getChildIndex(raw) != s->numChildren() - 1)
            s->setChildIndex(raw, s->numChildren() - 1);
        // Runs from the top down, so a removal does not shift the indices still to visit. An
        // overlay is an orphan when nothing, or another overlay, follows it: in overlay, pop-up,
        // overlay the last one goes.
        for (int i = raw->numChildren() - 1; i >= 0; --i) {
            DisplayObject* c = raw->getChildAt(i);
            bool orphan =
                c->name() == kOverlayName &&
                (i + 1 >= raw->numChildren() || raw->getChildAt(i + 1)->name() == kOverlayName);
            if (orphan) raw->removeChildAt(i, true);
        }
    });
    st.addChild(layer);
    return *raw;
}

}  // namespace

void PopUpManager::addPopUp(const DisplayObjectPtr& popUp, bool modal, bool centered,
                            Stage* stage) {
    if (!popUp) throw std::logic_error("PopUpManager: the pop-up is null");
    Stage* st = stageOr(stage);
    Sprite& layer = layerOf(*st);
    // Raised at once, so the pop-up is not covered until the layer's next frame listener runs.
    if (st->getChildIndex(&layer) != st->numChildren() - 1)
        st->setChildIndex(&layer, st->numChildren() - 1);
    // Adding a pop-up again moves it to the top and takes its old overlay away, so it never has
    // two.
    if (isPopUp(popUp.get())) removePopUp(popUp.get());
    if (modal) {
        Theme& t = Theme::current();
        auto overlay = Quad::create(st->stageWidth(), st->stageHeight(), t.overlayColor);
        overlay->setAlpha(t.overlayAlpha);
        overlay->setName(kOverlayName);
        layer.addChild(overlay);
    }
    layer.addChild(popUp);
    if (centered) centerPopUp(popUp.get());
}

void PopUpManager::removePopUp(DisplayObject* popUp, bool dispose) {
    if (!popUp) return;
    auto* layer = dynamic_cast<Sprite*>(popUp->parent());
    // A pop-up outside the layer keeps its parent; it is disposed if asked, but not detached.
    if (!layer || layer->name() != kLayerName) {
        if (dispose) popUp->dispose();
        return;
    }
    int i = layer->getChildIndex(popUp);
    // Holds a reference so the object outlives its removal from the layer, which may have owned
    // the last one.
    DisplayObjectPtr keep = popUp->self();
    if (i > 0 && layer->getChildAt(i - 1)->name() == kOverlayName)
        layer->removeChildAt(i - 1, true);
    // Removed by pointer, because taking the overlay away has shifted the index.
    layer->removeChild(popUp, dispose);
}

bool PopUpManager::isPopUp(const DisplayObject* popUp) {
    auto* p = popUp ? popUp->parent() : nullptr;
    return p && p->name() == kLayerName && dynamic_cast<const Stage*>(p->parent());
}

bool PopUpManager::isTopLevelPopUp(const DisplayObject* popUp) {
    if (!isPopUp(popUp)) return false;
    auto* layer = popUp->parent();
    int idx = layer->getChildIndex(popUp);
    // An overlay higher up covers this one. With A, overlay, B, C the answer is true for B and C
    // and false for A.
    for (int i = layer->numChildren() - 1; i > idx; --i)
        if (layer->getChildAt(i)->name() == kOverlayName) return false;
    return true;
}

void PopUpManager::centerPopUp(DisplayObject* popUp) {
    Stage* st = popUp->stage();
    if (!st) st = Stage::current();
    if (!st) return;
    // The offset of the bounds is taken out as well: on a stage 800 wide, a pop-up at x = 0 with
    // bounds from -50 to 50 moves to 400, so its bounds run from 350 to 450.
    Rect b = popUp->bounds();
    popUp->setPosition(popUp->x() + (st->stageWidth() - b.width) / 2 - b.x,
                       popUp->y() + (st->stageHeight() - b.height) / 2 - b.y);
}

int PopUpManager::popUpCount(Stage* stage) {
    Stage* st = stage ? stage : Stage::current();
    // Unlike addPopUp, a query without a stage gives 0 instead of throwing, and it does not create
    // the layer.
    if (!st) return 0;
    Sprite* layer = findLayer(*st);
    if (!layer) return 0;
    int n = 0;
    for (auto& c : layer->children()) n += c->name() != kOverlayName;
    return n;
}

}  // namespace engine::ui
