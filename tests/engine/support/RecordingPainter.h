#pragma once
// A painter that draws nothing and keeps a copy of every batch it is handed, to see what was
// drawn, in which batches and in which order.
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Vertex.h"

namespace testsupport {

class RecordingPainter : public engine::NullPainter {
  public:
    std::vector<Batch> batches;

    // Every vertex of every batch, in drawing order.
    std::vector<engine::Vertex> vertices() const {
        std::vector<engine::Vertex> out;
        for (const auto& b : batches) out.insert(out.end(), b.vertices.begin(), b.vertices.end());
        return out;
    }
    void clear() { batches.clear(); }

  protected:
    void submit(const Batch& b) override { batches.push_back(b); }
};

}  // namespace testsupport
