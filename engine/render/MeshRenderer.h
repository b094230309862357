#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

// Draws a mesh with the renderer's first material (one material for the whole mesh).
//
// A mesh with blend shapes is drawn as its base plus each shape's deltas at the renderer's weight
// for it (0..100). The blend is worked out on the CPU into the renderer's own copy of the mesh, and
// only when a weight changed since the last copy: a still rope or a thawed core costs nothing.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    // The mesh as drawn: the shared mesh itself while no weight bends it, else the blended copy.
    const std::shared_ptr<const Mesh>& mesh() const;
    // The mesh the renderer was given, without blending.
    const std::shared_ptr<const Mesh>& sharedMesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh);

    Bounds bounds() const override;

    // Weights of the mesh's blend shapes by index. Indices grow the store (a weight for a shape the
    // mesh lacks is kept and draws nothing); negative ones are ignored with a warning.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    int blendShapeCount() const { return static_cast<int>(blendShapeWeights_.size()); }
    // How many times the blended copy has been worked out.
    int blendRebuilds() const { return blendRebuilds_; }

private:
    void Rebuild() const;

    std::shared_ptr<const Mesh> mesh_;
    std::vector<float> blendShapeWeights_;
    // The drawn mesh and its blended copy, brought up to date by mesh() when the weights changed.
    mutable std::shared_ptr<const Mesh> drawn_;
    mutable std::shared_ptr<Mesh> blended_;
    mutable bool blendDirty_ = false;
    mutable int blendRebuilds_ = 0;
};

// A new object with a MeshRenderer of the built-in shape and a fresh white material.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "");

}  // namespace engine
