/*
 * Draws one textured quad over the widget's rectangle, passing the texture name, uv window and
 * tinted colour to the draw builder. The setters mark the visual dirty only on a real change, so
 * repeating a value costs no redraw.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

void RawImage::SetTexture(std::string name) {
    if (name == texture_) return;
    texture_ = std::move(name);
    SetVisualDirty();
}

void RawImage::SetUvRect(Rect r) {
    if (r == uvRect_) return;
    uvRect_ = r;
    SetVisualDirty();
}

void RawImage::Populate(UiDrawBuilder& builder) const {
    Rect r = rectTransform()->rect();
    UiDrawCommand& cmd = builder.Begin(UiDrawKind::RawImage, gameObject(), r, color() * tintColor());
    cmd.texture = texture_;
    cmd.uvRect = uvRect_;
    builder.AddQuad(cmd, r, uvRect_);
}

}  // namespace engine
