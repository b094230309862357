#pragma once
#include "engine/core/Behaviour.h"

namespace engine {

// Marks the static colliders on its object and below it for the navmesh build: the area they
// get (an index into NavMesh::Areas()), or that they are left out of the build altogether.
class NavMeshModifier : public Behaviour {
public:
    int area() const { return area_; }
    void SetArea(int area) { area_ = area < 0 ? 0 : area; }
    bool ignoreFromBuild() const { return ignoreFromBuild_; }
    void SetIgnoreFromBuild(bool ignore) { ignoreFromBuild_ = ignore; }

private:
    int area_ = 0;
    bool ignoreFromBuild_ = false;
};

}  // namespace engine
