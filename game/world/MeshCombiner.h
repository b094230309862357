#pragma once
#include "engine/core/Behaviour.h"

// Merges the meshes of an object's descendants into one mesh on the object itself (one draw for
// a cluster of rocks, say), then switches the children off. Run by a tool or a bound button;
// nothing calls it during play. The object needs a MeshRenderer of its own to take the mesh.
class MeshCombiner : public engine::Behaviour {
public:
    // False (logged) when the object has no MeshRenderer to take the merged mesh.
    bool CombineMeshes();
};
