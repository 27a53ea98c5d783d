#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/filters/FilterContext.h"
#include "engine/render/RenderTexture.h"

namespace engine {

// Room a filter draws into around the object, in units of the target.
struct FilterPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// The base of every filter: renders the object (with padding) into an offscreen texture at a
// resolution factor, runs the filter's passes over it and draws the result in the object's
// place. The object's picture is kept while neither it nor anything under it changed
// (DisplayObject::lastChange), and the result while the filter's settings stay the same too, so
// a filter on a still subtree costs one textured quad a frame. Animated filters run their passes
// every frame but still keep the picture.
//
// Pictures are made in the target's space (not the object's), so a shadow's angle stays the
// same however the object turns; an object that only moves is not rendered again.
//
// When only parts of a still object change (a title bobbing at the top of a long list), only
// those parts of the picture are drawn again, and filters that can (processesChangedArea) run
// their passes over just the parts of the result they reach; the others run them whole.
class FragmentFilter : public DisplayFilter {
  public:
    ~FragmentFilter() override;

    void renderObject(DisplayObject& object, Painter& painter) override;
    Rect extendBounds(const Rect& bounds) const override;
    void dispose() override;

    // Texture pixels per target pixel (1: full detail; lower is cheaper and softer).
    float resolution() const { return resolution_; }
    void setResolution(float r);

    // How often the object was drawn into the filter's picture, and how often the passes ran.
    int renderCount() const { return renderCount_; }
    int processCount() const { return processCount_; }
    // How many of those drawings were of a changed part only.
    int partialCount() const { return partialCount_; }
    // How many runs of a filter that is not animated drew their last pass in place, while the
    // picture or the settings changed from draw to draw.
    int inPlaceCount() const { return inPlaceCount_; }
    // Render textures held now: the object's picture, the result and, while the passes run
    // again and again (settings changing, animation), their scratch textures.
    std::size_t heldTextures() const { return pool_.size(); }

    // The settings changed: run the passes again at the next draw.
    void setRequiresRedraw() { dirty_ = true; }

    // Animated filters follow this clock: the current stage's juggler time unless one is set.
    void setTime(double seconds) {
        time_ = seconds;
        dirty_ = true;
    }
    void clearTime() { time_.reset(); }

  protected:
    explicit FragmentFilter(float resolution = 1);

    // The room the passes need around the object.
    virtual FilterPadding padding() const { return {}; }
    // True while the result changes with time alone.
    virtual bool isAnimated() const { return false; }
    // True when process() can honour ctx.changed(): update only the part of its last result
    // that a change of the picture there reaches, leaving the rest as it was.
    virtual bool processesChangedArea() const { return false; }
    // Runs the passes over ctx.input(); returns the texture holding the result (possibly the
    // input itself).
    virtual RenderTexture* process(FilterContext& ctx) = 0;
    // A filter whose last pass can be drawn straight into the object's place, with no texture in
    // between, returns that pass's effect here, set up for this draw, after running any passes
    // before it; `drawn` is the texture the effect reads as uTexture (the picture unless it is
    // changed). The effect must take the vertex colour (vColor) as a tint. Asked at every draw
    // of an animated filter, and of any other while its picture or settings change from draw
    // to draw (a colour tween): a result used once is not worth a texture of its own. Null: run
    // process() instead.
    virtual Effect* passInPlace(FilterContext& /*ctx*/, RenderTexture*& /*drawn*/) {
        return nullptr;
    }

  private:
    // What the picture showed, node by node (pre-order): enough to find where it changed.
    struct Shown {
        const DisplayObject* object;
        std::uint64_t change;
        Matrix placement;
        float alpha;
        bool visible;
        BlendMode blendMode;
        bool filtered;     // has a filter of its own
        Rect bounds;       // in target units, with the room of the node's own filter
        std::size_t size;  // nodes in its subtree, itself included
    };
    static Rect record(const DisplayObject& o, const Matrix& toTarget, std::vector<Shown>& out);
    // The parts of the target where `now` differs from `before`, as a few rectangles (changes
    // near each other joined, far ones kept apart: a title bobbing at the top and a sun at the
    // side are two small areas, not one box over half the picture); nullopt when the tree
    // itself changed (nodes added, removed or reordered).
    static std::optional<std::vector<Rect>> changedArea(const std::vector<Shown>& before,
                                                        const std::vector<Shown>& now);
    void release();
    // Keeps the picture and the result only: a still filter needs no scratch textures.
    void releaseScratch();
    bool prepareTextures(Painter& painter, float scale, int pixelsW, int pixelsH);

    float resolution_;
    bool dirty_ = true;
    std::optional<double> time_;
    int renderCount_ = 0, processCount_ = 0, partialCount_ = 0, inPlaceCount_ = 0;
    int stillDraws_ = 0;  // draws since the passes last ran

    // Cached picture and result.
    Painter* painter_ = nullptr;
    std::vector<std::shared_ptr<RenderTexture>> pool_;
    RenderTexture* output_ = nullptr;
    float poolScale_ = 0;
    int poolPixelsW_ = 0, poolPixelsH_ = 0;
    std::uint64_t pictureChange_ = 0, pictureGeneration_ = 0;
    Matrix pictureMatrix_;
    float lastTx_ = 0, lastTy_ = 0;  // where the last draw had the object
    Rect pictureRect_;  // in target units
    bool pictureClipped_ = false;
    std::vector<Shown> shown_, shownNow_;
    bool resultIntact_ = false;  // the pool holds the last passes' textures, output_ among them
    bool drawnInPlace_ = false;  // the last draw ran the pass in place (passInPlace)
    bool ranLastDraw_ = false;   // the last draw ran the passes
    FilterContext ctx_;
};

}  // namespace engine
