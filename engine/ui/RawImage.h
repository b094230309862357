#pragma once
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/UiTypes.h"

namespace engine {

// A rectangle showing a texture by name (a render target, a generated picture) with a uv window.
class RawImage : public Graphic {
public:
    const std::string& texture() const { return texture_; }
    void SetTexture(std::string name);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);

    void Populate(UiDrawBuilder& builder) const override;

private:
    std::string texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
