#include "sprites/PaintCanvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/render/Painter.h"

namespace sprites {

using engine::BlendMode;

std::shared_ptr<PaintCanvas> PaintCanvas::create(engine::Painter& painter, float width,
                                                 float height, float scale) {
    auto surface = engine::RenderTexture::create(painter, width, height, scale);
    auto c = std::shared_ptr<PaintCanvas>(new PaintCanvas(std::move(surface), scale));
    // init uses weak_from_this(), which is empty until a shared_ptr owns the canvas.
    c->init();
    return c;
}

PaintCanvas::PaintCanvas(engine::RenderTexturePtr surface, float scale)
    : engine::Image(surface), surface_(std::move(surface)), scale_(scale) {}

PaintCanvas::~PaintCanvas() = default;

void PaintCanvas::init() {
    generation_ = engine::RootTexture::contextGeneration();
    stamp_ = engine::Image::create(surface_);
    // A picture put away while the app is in the background comes back from memory.
    std::weak_ptr<DisplayObject> weak = weak_from_this();
    addEventListener(engine::Event::DEACTIVATE, [weak](engine::Event&) {
        if (auto self = std::static_pointer_cast<PaintCanvas>(weak.lock())) self->keepCopy();
    });
}

std::uint16_t PaintCanvas::brushIndex(const engine::TexturePtr& brush) {
    for (std::size_t i = 0; i < brushes_.size(); ++i)
        if (brushes_[i] == brush) return static_cast<std::uint16_t>(i);
    // Brushes stay listed until dispose, so the indices in the journal stay valid.
    brushes_.push_back(brush);
    return static_cast<std::uint16_t>(brushes_.size() - 1);
}

void PaintCanvas::print(const engine::Texture& brush, bool erase, const Dab& dab) {
    if (stamp_->texture().get() != &brush) {
        // The stamp holds the brush only while printing with it.
        for (const auto& b : brushes_)
            if (b.get() == &brush) stamp_->setTexture(b);
        stamp_->readjustSize();
    }
    stamp_->setColor(dab.color);
    engine::Matrix m;
    // The brush's centre goes to the origin first, so it turns about its middle and then lands on
    // the dab: an unturned 20 by 20 brush at (100, 50) covers 90 to 110 across and 40 to 60 down.
    m.translate(-brush.width() / 2, -brush.height() / 2);
    if (dab.rotation != 0) m.rotate(dab.rotation);
    m.translate(dab.x, dab.y);
    surface_->draw(*stamp_, m, 1, erase ? BlendMode::Erase : BlendMode::Normal);
}

void PaintCanvas::paint(const engine::TexturePtr& brush, bool erase, std::span<const Dab> dabs) {
    if (!brush || dabs.empty() || isDisposed()) return;
    restoreIfLost();
    std::uint16_t index = brushIndex(brush);
    surface_->drawBundled([&] {
        for (const Dab& d : dabs) print(*brush, erase, d);
    });
    if (board_) {
        // Turned any way, a print stays within its diagonal; its smoothed edge a pixel more.
        const float reach =
            std::hypot(brush->width(), brush->height()) / 2 + 2 / std::max(scale_, 0.01f);
        for (const Dab& d : dabs) touched({d.x - reach, d.y - reach, 2 * reach, 2 * reach});
    }
    for (const Dab& d : dabs) journal_.push_back({Stroke::Print, erase, index, d});
    if (journal_.size() > kStrokeLimit) keepCopy();
}

void PaintCanvas::drawObject(const engine::DisplayObjectPtr& object) {
    if (!object || isDisposed()) return;
    restoreIfLost();
    engine::Matrix m = object->transformationMatrix();
    surface_->draw(*object, m);
    touchedAll();
    objects_.emplace_back(object, m);
    journal_.push_back(
        {Stroke::Object, false, static_cast<std::uint16_t>(objects_.size() - 1), {}});
}

void PaintCanvas::clear() {
    if (isDisposed()) return;
    generation_ = engine::RootTexture::contextGeneration();
    surface_->clear();
    journal_.clear();
    objects_.clear();
    copy_ = {};
    touchedAll();
}

engine::PixelData PaintCanvas::readPixels() {
    if (isDisposed()) return {};
    restoreIfLost();
    return surface_->readPixels();
}

std::uint32_t PaintCanvas::pixelAt(const engine::PixelData& pixels, float x, float y) const {
    // Units become pixels with the fraction dropped: at a scale of 2, x 10.5 reads column 21.
    return pixels.pixel(int(x * scale_), int(y * scale_));
}

void PaintCanvas::keepCopy() {
    if (isDisposed()) return;
    engine::PixelData pixels = readPixels();
    // Without a GPU picture to copy (a painter that draws nothing) the strokes stay the record.
    if (pixels.empty()) return;
    copy_ = std::move(pixels);
    journal_.clear();
    objects_.clear();
}

void PaintCanvas::restoreIfLost() {
    if (restoring_ || isDisposed() || generation_ == engine::RootTexture::contextGeneration())
        return;
    generation_ = engine::RootTexture::contextGeneration();
    restoring_ = true;
    ++restores_;
    touchedAll();
    // The new GL picture starts transparent: the copy goes back first, then every stroke since.
    // The copy's picture must outlive the pass: the painter draws it when the pass ends.
    engine::ImagePtr saved;
    if (!copy_.empty()) saved = engine::Image::create(engine::Texture::fromPixels(copy_, scale_));
    surface_->drawBundled([&] {
        surface_->clear();
        if (saved) surface_->draw(*saved, engine::Matrix{}, 1, BlendMode::None);
        for (const Stroke& s : journal_) {
            if (s.kind == Stroke::Object) {
                const auto& [object, matrix] = objects_[s.index];
                surface_->draw(*object, matrix);
            } else {
                print(*brushes_[s.index], s.erase, s.dab);
            }
        }
    });
    restoring_ = false;
}

void PaintCanvas::setBoard(engine::TexturePtr board) {
    board_ = std::move(board);
    touchedAll();
    if (!board_) {
        composite_.reset();
        compositeView_.reset();
        boardView_.reset();
        return;
    }
    if (!composite_) {
        composite_ = engine::RenderTexture::create(surface_->painter(), surface_->width(),
                                                   surface_->height(), scale_);
        compositeView_ = engine::Image::create(composite_);
    }
    boardView_ = engine::Image::create(board_);
    boardView_->setWidth(surface_->width());
    boardView_->setHeight(surface_->height());
}

void PaintCanvas::touched(const engine::Rect& r) {
    // Prints of one stroke overlap: each joins the region it touches, so a stroke is one region.
    for (auto& t : touched_)
        if (t.intersects(r)) {
            t = t.united(r);
            return;
        }
    touched_.push_back(r);
    // Past a few dozen regions, one around them all costs less than sorting them out.
    if (touched_.size() > 48) touchedAll();
}

void PaintCanvas::updateComposite() {
    if (compositeGeneration_ != engine::RootTexture::contextGeneration()) {
        compositeGeneration_ = engine::RootTexture::contextGeneration();
        allTouched_ = true;
    }
    const float w = surface_->width(), h = surface_->height();
    std::vector<engine::Rect> regions;
    if (allTouched_) {
        regions.push_back({0, 0, w, h});
    } else {
        // Whole pixels of the canvas, within it; overlapping regions become one.
        const float s = std::max(scale_, 0.01f);
        for (engine::Rect r : touched_) {
            const float l = std::max(0.f, std::floor(r.x * s) / s);
            const float t = std::max(0.f, std::floor(r.y * s) / s);
            const float rr = std::min(w, std::ceil(r.right() * s) / s);
            const float b = std::min(h, std::ceil(r.bottom() * s) / s);
            if (rr > l && b > t) regions.push_back({l, t, rr - l, b - t});
        }
        for (bool merged = true; merged;) {
            merged = false;
            for (std::size_t i = 0; i < regions.size() && !merged; ++i)
                for (std::size_t j = i + 1; j < regions.size() && !merged; ++j)
                    if (regions[i].intersects(regions[j])) {
                        regions[i] = regions[i].united(regions[j]);
                        regions.erase(regions.begin() + static_cast<std::ptrdiff_t>(j));
                        merged = true;
                    }
        }
    }
    touched_.clear();
    allTouched_ = false;
    if (regions.empty()) return;

    // Each region is the whole board and the whole painting drawn through a clip: the very
    // triangles the stage would draw, so every pixel comes out as it would on the stage.
    engine::Vertex quad[4];
    const auto lay = [&](const engine::Texture& picture) {
        float uv[8];
        picture.cornerUVs(uv);
        for (int k = 0; k < 4; ++k) {
            quad[k].x = (k & 1) ? w : 0;
            quad[k].y = (k >> 1) ? h : 0;
            quad[k].u = uv[k * 2];
            quad[k].v = uv[k * 2 + 1];
        }
    };
    engine::Painter& p = composite_->painter();
    composite_->drawBundled([&] {
        for (const engine::Rect& r : regions) {
            p.pushClipRect(r);
            p.setBlendMode(BlendMode::None);
            lay(*board_);
            p.drawQuads(quad, 1, board_.get());
            p.setBlendMode(BlendMode::Normal);
            lay(*surface_);
            p.drawQuads(quad, 1, surface_.get());
            p.popClipRect();
        }
    });
}

bool PaintCanvas::showsComposite(const engine::Painter& painter) const {
    // The composed picture stands for the two layers only where it lands pixel for pixel, as
    // it was made: unturned, unscaled, at a whole pixel, opaque, on the screen itself.
    const engine::RenderState& st = painter.state();
    const engine::Matrix& m = st.matrix;
    const float px = m.tx * painter.contentScale(), py = m.ty * painter.contentScale();
    return st.alpha >= 1 && st.blendMode == BlendMode::Normal && !painter.renderTarget() &&
           m.a == 1 && m.d == 1 && m.b == 0 && m.c == 0 && px == std::round(px) &&
           py == std::round(py) && std::abs(scale_ - painter.contentScale()) < 1e-4f;
}

void PaintCanvas::render(engine::Painter& painter) {
    restoreIfLost();
    if (!board_ || !showsComposite(painter)) {
        // Seen through, blended otherwise or between pixels (a screen sliding in), the board is
        // drawn on its own under the paint.
        if (boardView_) boardView_->render(painter);
        engine::Image::render(painter);
        return;
    }
    updateComposite();
    // Nothing shows through the composed picture: it replaces what is under it.
    painter.pushState();
    painter.setBlendMode(BlendMode::None);
    compositeView_->render(painter);
    painter.popState();
}

void PaintCanvas::dispose() {
    if (isDisposed()) return;
    // The painting goes with the screen: its GPU picture is freed now, not at some later time.
    surface_->root().releaseGl();
    journal_.clear();
    objects_.clear();
    brushes_.clear();
    copy_ = {};
    if (stamp_) stamp_->dispose();
    if (composite_) composite_->root().releaseGl();
    composite_.reset();
    compositeView_.reset();
    boardView_.reset();
    board_.reset();
    engine::Image::dispose();
}

}  // namespace sprites
