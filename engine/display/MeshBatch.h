#pragma once
#include <memory>
#include <vector>

#include "engine/display/Quad.h"
#include "engine/render/Texture.h"

namespace engine {

// Many quads of one texture drawn as one object (and one draw call).
class MeshBatch : public DisplayObject {
public:
    static std::shared_ptr<MeshBatch> create() { return std::shared_ptr<MeshBatch>(new MeshBatch()); }

    // Adds a quad or image with its own transform (or `matrix` when given) and alpha. Every
    // textured quad must share the batch's texture root; mixing throws std::logic_error.
    void addQuad(const Quad& quad, const Matrix* matrix = nullptr, float alpha = 1);
    void clear();
    int numQuads() const { return static_cast<int>(vertices_.size() / 4); }
    const TexturePtr& texture() const { return texture_; }

    Rect getBounds(const DisplayObject* targetSpace) const override;
    void render(Painter& painter) override;

protected:
    MeshBatch() = default;

private:
    std::vector<Vertex> vertices_;
    TexturePtr texture_;
    bool smoothing_ = true;
};

using MeshBatchPtr = std::shared_ptr<MeshBatch>;

}  // namespace engine
