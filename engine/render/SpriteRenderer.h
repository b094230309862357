#pragma once
#include <string>

#include "engine/render/Renderer.h"

namespace engine {

// A flat picture in the 3D scene: a quad in the object's XY plane, facing -Z, size() in local
// units, drawn with one of the built-in shapes named by sprite() ("" or "rect" is a filled square;
// the names are the UI's sprite names) in color(). Sprites are unlit and drawn blended.
class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) { sprite_ = std::move(name); }
    Vector2 size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    Bounds bounds() const override;

private:
    Color color_ = Color::white();
    std::string sprite_;
    Vector2 size_{1, 1};
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine
