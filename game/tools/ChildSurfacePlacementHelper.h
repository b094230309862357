#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Layers.h"

namespace engine {
class Transform;
struct RaycastHit;
}  // namespace engine

// Level design: drops each child of this object onto the surface under it (a ray from a little
// above the child straight down), optionally turned to the surface and about its normal at
// random, so that rocks and props scattered by hand sit on the ground. Steep spots are placed
// all the same, with a warning, because the designer may want them there.
class ChildSurfacePlacementHelper : public engine::Behaviour {
public:
    struct Settings {
        engine::LayerMask surfaceLayerMask = engine::LayerMask::All();
        float rayStartHeight = 5.0f;
        float rayDistance = 20.0f;
        bool ignoreContainerHierarchyColliders = true;
        bool alignPosition = true;
        bool alignToSurfaceNormal = true;
        float surfaceOffset = 0.0f;
        bool addRandomRotationAroundNormal = true;
        float randomAngleMin = 0.0f;
        float randomAngleMax = 360.0f;
        bool logMissingSurfaceWarning = true;
        bool logSteepSlopeWarning = true;
        float steepSlopeWarningAngle = 50.0f;
    };
    struct Result {
        int placed = 0;
        int skipped = 0;
    };

    const Settings& GetSettings() const { return _settings; }
    void SetSettings(const Settings& settings) { _settings = settings; }

    Result AlignChildrenToSurface();

private:
    bool FindSurface(engine::Transform* child, engine::RaycastHit& surface) const;

    Settings _settings;
};
