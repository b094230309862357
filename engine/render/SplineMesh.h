#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "engine/render/SplineComputer.h"

namespace engine {

class MeshRenderer;

// Fills its object's MeshRenderer with a tube along a spline, rebuilt when asked (Rebuild). The
// tube has `sides` faces around; its radius at each place is `radius` times the spline's size
// there, so a point of size 0 closes it. Each channel draws the tube over one clip range of the
// curve's length (from..to, shares 0..1), so one spline can be drawn in parts with gaps between.
// A spline without points, or with a value that is not finite, leaves the mesh empty and is
// named once in the log until it is drawable again.
class SplineMesh : public Behaviour {
public:
    static constexpr int DefaultSides = 8;
    // Rings of the tube per stretch between two points of the spline.
    static constexpr int DefaultRingsPerSegment = 6;

    struct Channel {
        double clipFrom = 0.0;
        double clipTo = 1.0;
    };

    void SetSpline(SplineComputer* spline) { spline_ = spline; }
    SplineComputer* spline() const { return spline_.Get(); }
    void SetRadius(float radius) { radius_ = radius; }
    float radius() const { return radius_; }
    void SetSides(int sides);
    int sides() const { return sides_; }
    void SetRingsPerSegment(int rings);
    int ringsPerSegment() const { return ringsPerSegment_; }

    int channelCount() const { return static_cast<int>(channels_.size()); }
    // Grows the list as needed; a new channel draws the whole curve.
    Channel& GetChannel(int index);
    void SetChannelCount(int count);
    // Held to 0..1 with from <= to.
    void SetClipRange(int channel, double from, double to);

    // Builds the tube from the spline's points as they are now.
    void Rebuild();
    const std::shared_ptr<Mesh>& mesh() const { return mesh_; }
    // Rings the last rebuild made for each channel.
    const std::vector<int>& ringsPerChannel() const { return rings_; }

private:
    void BuildChannel(const SplineComputer& spline, const Channel& channel, float length, int segments);

    Ref<SplineComputer> spline_;
    float radius_ = 0.01f;
    int sides_ = DefaultSides;
    int ringsPerSegment_ = DefaultRingsPerSegment;
    std::vector<Channel> channels_{Channel{}};
    std::shared_ptr<Mesh> mesh_;
    std::vector<int> rings_;
    bool reported_ = false;
};

}  // namespace engine
