#pragma once
#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// fillOrigin values per method.
enum class OriginHorizontal { Left, Right };
enum class OriginVertical { Bottom, Top };
enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
enum class Origin180 { Bottom, Left, Top, Right };
enum class Origin360 { Bottom, Right, Top, Left };

// A coloured rectangle, optionally showing a named sprite (the renderer draws sprites as simple
// shapes or glyphs), optionally filled partly: horizontally, vertically or radially.
class Image : public Graphic {
public:
    // An empty name means no sprite: a plain coloured rectangle.
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name);
    bool hasSprite() const { return !sprite_.empty(); }

    ImageType type() const { return type_; }
    void SetType(ImageType t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    // 0..1; values outside are clamped.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool v);
    // The "rounded" sprite's corner radius in canvas units, whatever the image's size (at most
    // half its shorter side).
    float cornerRadius() const { return cornerRadius_; }
    void SetCornerRadius(float radius);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool v) { preserveAspect_ = v; }

    void Populate(UiDrawBuilder& builder) const override;

private:
    std::string sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
    float cornerRadius_ = 8.0f;
};

}  // namespace engine
