#pragma once
#include <string>
#include <vector>

#include "engine/render/Geometry.h"

namespace engine {

// Flat coloured shapes drawn in batches with one shader: the UI's images and glyphs, sprites and
// particles. The shapes are computed per pixel (with smooth edges) rather than taken from images,
// as the game ships no art. Needs the GL context current.
class ShapeBatch {
public:
    enum class Kind { Solid = 0, Glyph = 1, RoundedRect = 2, Ellipse = 3, Ring = 4, Triangle = 5, Arrow = 6, Texture = 7 };

    // One quad's look. For RoundedRect, halfSize is the quad's half size in the units of the
    // matrix and radius the corner radius in those units; for Ring, thickness is the ring's width
    // as a fraction of the radius. A radial fill (fillAmount < 1) keeps the part of the quad swept
    // clockwise (or not) from fillStart (radians, 0 = up) through fillAmount of a turn.
    struct Style {
        Kind kind = Kind::Solid;
        Color color = Color::white();
        Vector2 halfSize{0.5f, 0.5f};
        float radius = 0;
        float thickness = 0.2f;
        int direction = 0;  // Triangle (up) and Arrow (right): quarter turns clockwise
        bool radialFill = false;
        float fillAmount = 1;
        float fillStart = 0;
        bool fillClockwise = true;
        int layer = 0;          // Glyph: the glyph page (array texture layer)
        bool clipped = false;   // keep only what lies inside clip (in the units of the corners)
        Rect clip;
    };

    ShapeBatch() = default;
    ~ShapeBatch();
    ShapeBatch(const ShapeBatch&) = delete;
    ShapeBatch& operator=(const ShapeBatch&) = delete;

    bool Initialize(std::string* error);

    // Starts a run of shapes under one matrix (model-view-projection) and glyph texture (0 for
    // none; a one-channel coverage array texture, a glyph page per layer).
    void Begin(const Matrix4x4& matrix, unsigned glyphTexture = 0);
    // Corners counter-clockwise on screen from bottom left; uv are the atlas coordinates of a glyph
    // at the same corners (ignored by other kinds).
    void Quad(const Vector3 corners[4], const Style& style, const Vector2 uv[4] = nullptr);
    // Triangles (three vertices each) cut from a shape's rectangle, with each vertex's place in
    // that rectangle as 0..1 from its bottom left: partly filled images keep their shape's edges.
    void Triangles(const Vector3* positions, const Vector2* unit, size_t count, const Style& style);
    void SetGlyphTexture(unsigned texture);
    // The RGBA texture Kind::Texture shapes sample (uvs as given, the top row at v = 1); a change
    // draws what was batched before.
    void SetImageTexture(unsigned texture);
    // Draws what was added since Begin or the last Flush; returns the draw calls made (0 or 1).
    int Flush();
    // Every draw call made since the last call, whoever made the batch flush.
    int TakeDrawCalls() {
        int n = drawCalls_;
        drawCalls_ = 0;
        return n;
    }

private:
    struct Vertex {
        float pos[3];
        float uv[3];
        float local[2];
        float color[4];
        float shape[4];
        float fill[4];
        float clip[4];
    };
    unsigned program_ = 0, vao_ = 0, vbo_ = 0, whiteTexture_ = 0, whiteImage_ = 0;
    unsigned texture_ = 0;
    unsigned image_ = 0;
    Matrix4x4 matrix_;
    std::vector<Vertex> vertices_;
    int drawCalls_ = 0;
};

}  // namespace engine
