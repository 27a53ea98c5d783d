#include "activities/paint/PaintCanvas.h"

#include <stdexcept>

#include "engine/render/Painter.h"

namespace sprites {

using engine::BlendMode;

std::shared_ptr<PaintCanvas> PaintCanvas::create(engine::Painter& painter, float width,
                                                 float height, float scale) {
    auto surface = engine::RenderTexture::create(painter, width, height, scale);
    auto c = std::shared_ptr<PaintCanvas>(new PaintCanvas(std::move(surface), scale));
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
    m.translate(-brush.width() / 2, -brush.height() / 2);
    if (dab.rotation != 0) m.rotate(dab.rotation);
    m.translate(dab.x, dab.y);
    surface_->draw(*stamp_, m, 1, erase ? BlendMode::Erase : BlendMode::Normal);
}

void PaintCanvas::paint(const engine::TexturePtr& brush, bool erase, std::span<const Dab> dabs) {
    if (!brush || dabs.empty() || isDisposed()) return;
    restoreIfLost();
    std::uint16_t index = brushIndex(brush);
    drawingPending_ = true;
    surface_->drawBundled([&] {
        for (const Dab& d : dabs) print(*brush, erase, d);
    });
    for (const Dab& d : dabs) journal_.push_back({Stroke::Print, erase, index, d});
    if (journal_.size() > kStrokeLimit) keepCopy();
}

void PaintCanvas::drawObject(const engine::DisplayObjectPtr& object) {
    if (!object || isDisposed()) return;
    restoreIfLost();
    engine::Matrix m = object->transformationMatrix();
    drawingPending_ = true;
    surface_->draw(*object, m);
    objects_.emplace_back(object, m);
    journal_.push_back(
        {Stroke::Object, false, static_cast<std::uint16_t>(objects_.size() - 1), {}});
}

void PaintCanvas::clear() {
    if (isDisposed()) return;
    generation_ = engine::RootTexture::contextGeneration();
    drawingPending_ = true;
    surface_->clear();
    journal_.clear();
    objects_.clear();
    copy_ = {};
}

engine::PixelData PaintCanvas::readPixels() {
    if (isDisposed()) return {};
    restoreIfLost();
    return surface_->readPixels();
}

engine::PixelData PaintCanvas::readPremultipliedPixels() {
    if (isDisposed()) return {};
    restoreIfLost();
    return surface_->readPremultipliedPixels();
}

std::uint32_t PaintCanvas::pixelAt(const engine::PixelData& pixels, float x, float y) const {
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
    drawingPending_ = true;
    ++restores_;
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

void PaintCanvas::render(engine::Painter& painter) {
    restoreIfLost();
    engine::Image::render(painter);
    // The frame that shows it waits for its drawing before it ends.
    if (!painter.isNull()) drawingPending_ = false;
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
    engine::Image::dispose();
}

}  // namespace sprites
