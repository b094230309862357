#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class GameObject;

// Draws a mesh with the renderer's first material (one material for the whole mesh).
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;

    const std::shared_ptr<const Mesh>& mesh() const { return mesh_; }
    void SetMesh(std::shared_ptr<const Mesh> mesh) { mesh_ = std::move(mesh); }

    Bounds bounds() const override;

    // The meshes have no blend shapes; the weights are kept so that animation and game code can
    // set and read them back. Indices grow the store; negative ones are ignored with a warning.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    int blendShapeCount() const { return static_cast<int>(blendShapeWeights_.size()); }

private:
    std::shared_ptr<const Mesh> mesh_;
    std::vector<float> blendShapeWeights_;
};

// A new object with a MeshRenderer of the built-in shape and a fresh white material.
GameObject* CreatePrimitive(PrimitiveType type, std::string name = "");

}  // namespace engine
