#pragma once
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/render/Geometry.h"
#include "engine/render/Material.h"

namespace engine {

class RenderScene;

// The base of everything that draws in the 3D scene. A renderer draws while it is enabled and its
// object is active, for every camera whose culling mask has the object's layer.
//
// Material slots: sharedMaterial() is the material as assigned, possibly shared with other
// renderers; material() makes a private copy of it on first access (and keeps returning that
// copy), so changing it affects this renderer only.
class Renderer : public Behaviour {
public:
    std::shared_ptr<Material> sharedMaterial() const;
    // The same without taking a share, for the renderer's reads every frame.
    const Material* sharedMaterialPointer() const { return materials_.empty() ? nullptr : materials_[0].get(); }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    std::shared_ptr<Material> material();
    // Assigns a material as this renderer's own: later material() calls return it uncopied.
    void SetMaterial(std::shared_ptr<Material> m);

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);
    std::vector<std::shared_ptr<Material>> materials();
    void SetMaterials(std::vector<std::shared_ptr<Material>> ms);

    // World-space box around what this renderer draws.
    virtual Bounds bounds() const;
    // Whether any camera drew it in the last rendered frame.
    bool isVisible() const { return visible_; }
    // Hidden from every camera while set, without disabling the component.
    bool forceRenderingOff() const { return forceRenderingOff_; }
    void SetForceRenderingOff(bool off) { forceRenderingOff_ = off; }
    // Order among transparent renderers and sprites: higher draws later (on top).
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Render-system interface.
    void SetVisibleFlag(bool v) { visible_ = v; }

    ~Renderer() override;
    void OnEnable() override;
    void OnDisable() override;

protected:
    Renderer() = default;

private:
    friend class RenderScene;
    RenderScene* scene_ = nullptr;  // the World's while enabled
    int sceneIndex_ = -1;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<bool> owned_;  // per slot: the slot holds this renderer's own copy
    bool visible_ = false;
    bool forceRenderingOff_ = false;
    int sortingOrder_ = 0;
};

}  // namespace engine
