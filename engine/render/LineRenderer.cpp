#include "engine/render/LineRenderer.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine {

LineRenderer::LineRenderer() : mesh_(std::make_shared<Mesh>()) {
    mesh_->name = "LineStrip";
    SetMesh(mesh_);
}

void LineRenderer::SetPositionCount(int count) {
    if (count < 0) count = 0;
    const Vector3 fill = points_.empty() ? Vector3{} : points_.back();
    points_.resize(static_cast<std::size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<std::size_t>(index)];
}

void LineRenderer::Rebuild(Vector3 eye) {
    Mesh& m = *mesh_;
    m.vertices.clear();
    m.normals.clear();
    m.uv.clear();
    m.triangles.clear();
    const std::size_t n = points_.size();
    if (n >= 2 && width_ > 0.0f) {
        const Transform* t = transform();
        const float half = width_ * 0.5f;
        // Each point's side vector: across the line's direction there and the view toward it, so the
        // strip shows its full width from the eye. A point seen straight along the line keeps the
        // last usable side, so a bend toward the camera does not pinch the strip to nothing.
        Vector3 lastSide{1, 0, 0};
        float length = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            const Vector3 p = points_[i];
            const Vector3 ahead = i + 1 < n ? points_[i + 1] : p;
            const Vector3 behind = i > 0 ? points_[i - 1] : p;
            const Vector3 along = (ahead - behind).normalized();
            Vector3 toEye = eye - p;
            Vector3 side = Vector3::Cross(along, toEye);
            if (side.magnitude() > 1e-6f)
                lastSide = side.normalized();
            else
                side = lastSide;
            side = lastSide * half;
            if (i > 0) length += Vector3::Distance(points_[i - 1], p);
            const Vector3 normal = toEye.magnitude() > 1e-6f ? toEye.normalized() : Vector3{0, 1, 0};
            for (const Vector3 corner : {p - side, p + side}) {
                m.vertices.push_back(t ? t->InverseTransformPoint(corner) : corner);
                m.normals.push_back(t ? t->InverseTransformDirection(normal) : normal);
            }
            m.uv.push_back({length, 0});
            m.uv.push_back({length, 1});
        }
        for (std::size_t i = 0; i + 1 < n; ++i) {
            const auto a = static_cast<uint32_t>(2 * i);
            // Both windings, so the strip shows whichever side the eye sees after a bend.
            for (const uint32_t idx : {a, a + 1, a + 2, a + 1, a + 3, a + 2, a, a + 2, a + 1, a + 1, a + 2, a + 3})
                m.triangles.push_back(idx);
        }
    }
    m.RecalculateBounds();
    m.MarkModified();
}

void LineRenderer::LateUpdate() {
    const Camera* camera = Camera::main();
    Rebuild(camera ? camera->transform()->position() : Vector3{});
}

}  // namespace engine
