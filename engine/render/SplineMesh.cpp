/*
 * Sweeps a ring of corners along a spline to make a tube. Rebuild empties the one shared mesh,
 * finds the spline, measures it, and has BuildChannel append each channel's vertices and triangles
 * in turn. The setters only store values, so a change to sides, radius or clip range shows after
 * the next Rebuild.
 */
#include "engine/render/SplineMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

void SplineMesh::SetSides(int sides) { sides_ = std::max(3, sides); }

void SplineMesh::SetRingsPerSegment(int rings) { ringsPerSegment_ = std::max(1, rings); }

// A negative index means channel 0. The reference points into the vector, so it must not be kept
// across a call that can resize the list.
SplineMesh::Channel& SplineMesh::GetChannel(int index) {
    const auto i = static_cast<std::size_t>(std::max(index, 0));
    if (i >= channels_.size()) channels_.resize(i + 1);
    return channels_[i];
}

void SplineMesh::SetChannelCount(int count) { channels_.resize(static_cast<std::size_t>(std::max(count, 0))); }

// A value that is not finite falls back to its end of the curve. The end is held to the start, so
// 0.8 to 0.3 becomes the empty range 0.8 to 0.8.
void SplineMesh::SetClipRange(int channel, double from, double to) {
    Channel& c = GetChannel(channel);
    c.clipFrom = std::clamp(std::isfinite(from) ? from : 0.0, 0.0, 1.0);
    c.clipTo = std::clamp(std::isfinite(to) ? to : 1.0, c.clipFrom, 1.0);
}

void SplineMesh::Rebuild() {
    if (!mesh_) {
        mesh_ = std::make_shared<Mesh>();
        mesh_->name = gameObject() ? gameObject()->name + " tube" : std::string("tube");
    }
    mesh_->vertices.clear();
    mesh_->normals.clear();
    mesh_->uv.clear();
    mesh_->triangles.clear();
    // Zeroed first, so a channel that draws nothing reports 0 rings.
    rings_.assign(channels_.size(), 0);
    if (auto* renderer = GetComponent<MeshRenderer>(); renderer && renderer->mesh() != mesh_) renderer->SetMesh(mesh_);

    const SplineComputer* spline = spline_.Get();
    // Without an assigned spline, one on the same object is used.
    if (!spline) spline = GetComponent<SplineComputer>();
    if (!spline || !spline->IsValid()) {
        if (!reported_) {
            const std::string name = gameObject() ? gameObject()->name : std::string("?");
            Log::Warning("[SplineMesh] '" + name + "': " +
                         (!spline                       ? std::string("no spline")
                          : spline->pointCount() == 0 ? std::string("the spline has no points")
                                                      : std::string("the spline holds a value that is not finite")) +
                         "; nothing is drawn");
            reported_ = true;
        }
    } else {
        reported_ = false;
        const float length = spline->CalculateLength();
        if (spline->pointCount() >= 2 && length > 0.0f)
            for (std::size_t c = 0; c < channels_.size(); ++c) {
                const std::size_t before = mesh_->vertices.size();
                BuildChannel(*spline, channels_[c], length, spline->pointCount() - 1);
                // Each ring adds sides_ + 1 vertices: with 8 sides, 117 new vertices make 13
                // rings.
                rings_[c] = static_cast<int>((mesh_->vertices.size() - before) / static_cast<std::size_t>(sides_ + 1));
            }
    }
    mesh_->RecalculateBounds();
    mesh_->MarkModified();
}

void SplineMesh::BuildChannel(const SplineComputer& spline, const Channel& channel, float length, int segments) {
    // Clamped again because GetChannel hands out a writable channel, which can bypass
    // SetClipRange.
    const double from = std::clamp(channel.clipFrom, 0.0, 1.0);
    const double to = std::clamp(channel.clipTo, from, 1.0);
    if (to <= from) return;
    // Half of a 2-segment spline at 6 rings per segment gives 6 steps, so 7 rings. The minimum of
    // 2 also keeps rings - 1 from being zero below.
    const int rings = std::max(2, static_cast<int>(std::ceil((to - from) * segments * ringsPerSegment_)) + 1);
    const Transform* own = transform();
    const auto first = static_cast<uint32_t>(mesh_->vertices.size());
    // The first corner is repeated at the end of the ring, because the seam needs both u = 0 and u
    // = 1.
    const int perRing = sides_ + 1;
    for (int r = 0; r < rings; ++r) {
        const double share = from + (to - from) * static_cast<double>(r) / (rings - 1);
        const float along = static_cast<float>(share) * length;
        const SplineSample s = spline.EvaluateAtLength(along);
        // Around the curve from its normal towards Cross(forward, normal): with the corners taken
        // in this order every face looks outwards.
        const Vector3 side = Vector3::Cross(s.forward, s.normal);
        // A negative size closes the tube instead of turning it inside out.
        const float r0 = radius_ * std::max(s.size, 0.0f);
        for (int j = 0; j < perRing; ++j) {
            const float angle = 2.0f * Mathf::PI * static_cast<float>(j) / static_cast<float>(sides_);
            const Vector3 out = s.normal * std::cos(angle) + side * std::sin(angle);
            // Samples are in world space but the mesh is local, so each corner is converted back.
            mesh_->vertices.push_back(own->InverseTransformPoint(s.position + out * r0));
            mesh_->normals.push_back(own->InverseTransformDirection(out).normalized());
            mesh_->uv.push_back({static_cast<float>(j) / static_cast<float>(sides_), along});
        }
    }
    for (int r = 0; r + 1 < rings; ++r)
        for (int j = 0; j < sides_; ++j) {
            // a and b are neighbours on this ring, c and d the same corners on the next. The
            // offset `first` skips the vertices of earlier channels.
            const uint32_t a = first + static_cast<uint32_t>(r * perRing + j), b = a + 1;
            const uint32_t c = a + static_cast<uint32_t>(perRing), d = c + 1;
            mesh_->triangles.insert(mesh_->triangles.end(), {a, b, c, b, d, c});
        }
}

}  // namespace engine
