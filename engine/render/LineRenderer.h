#pragma once
#include <memory>
#include <vector>

#include "engine/core/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

// A polyline through points given in world space, drawn as a flat strip of constant width that
// turns about each segment to face the camera. The strip is rebuilt after the frame's updates
// (LateUpdate) for the main camera, so points set in Update or by routines show in the same frame;
// a line with fewer than two points draws nothing. The strip's mesh lies in the object's own frame,
// so the object may sit anywhere: only the world points count.
class LineRenderer : public MeshRenderer {
public:
    LineRenderer();

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Grows with the last point repeated (the origin for an empty line) or drops points from the end;
    // a negative count is read as 0.
    void SetPositionCount(int count);
    // An index outside 0..count-1 is ignored.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    const std::vector<Vector3>& positions() const { return points_; }
    void SetPositions(std::vector<Vector3> positions) { points_ = std::move(positions); }

    // World units across; a negative width is read as 0.
    float width() const { return width_; }
    void SetWidth(float width) { width_ = width < 0.0f ? 0.0f : width; }

    // Builds the strip facing a viewer at `eye` (world space). Called each LateUpdate with the main
    // camera's position; the origin's view when there is no camera.
    void Rebuild(Vector3 eye);
    const Mesh& strip() const { return *mesh_; }

    void LateUpdate() override;

private:
    std::vector<Vector3> points_;
    float width_ = 0.1f;
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace engine
