/*
 * Turns the event system's draw lists into ShapeBatch geometry. BeginFrame collects the list
 * pointers, the two draw calls run the same loop and pick the lists that belong to their pass, and
 * EndFrame drops the pointers. A list gets its own matrix and its own Begin and Flush; between
 * them its commands become glyph quads, textured triangles or shader-drawn shapes. Text and icons
 * share one glyph texture, which has to hold the cache's newest rows before a batch that samples
 * it is flushed.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeBatch.h"
#include "engine/render/SpriteShapes.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

UiRenderer::UiRenderer(OverlayTarget& target) : target_(target) {}

UiRenderer::~UiRenderer() {
    // Zero means that no list was ever drawn and no texture was made. Otherwise the GL context
    // that owns the name must be current here.
    if (glyphTexture_) glDeleteTextures(1, &glyphTexture_);
}

void UiRenderer::Register() {
    OverlayPass::Register([](OverlayTarget& target) -> std::unique_ptr<OverlayPass> {
        return std::make_unique<UiRenderer>(target);
    });
}

// The pointers are borrowed: the lists have to stay alive and in place until EndFrame clears them.
void UiRenderer::BeginFrame(World& world) { lists_ = EventSystem::For(world).drawLists(); }

void UiRenderer::DrawInCamera(const Camera& camera, const Matrix4x4& viewProj) { DrawLists(true, &camera, viewProj); }

void UiRenderer::DrawOverScreen(const Matrix4x4& pixels) { DrawLists(false, nullptr, pixels); }

void UiRenderer::EndFrame() { lists_.clear(); }

// Creates the texture on first use and leaves it bound to the array target. The first call takes
// the full upload path, because the stored layer count and page size start at zero.
unsigned UiRenderer::GlyphTexture() {
    GlyphCache& cache = FontLibrary::Get().glyphs();
    const int size = cache.pageSize(), pages = cache.pageCount();
    if (!glyphTexture_) glGenTextures(1, &glyphTexture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, glyphTexture_);
    // Pages hold one byte per pixel with no row padding. GL's default alignment of 4 would misread
    // rows whose width is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (pages > glyphLayers_ || size != glyphPageSize_) {
        // Room for the cache's bound at once, so that it is re-made only past a crowded frame.
        glyphLayers_ = std::max({1, pages, cache.maxPages()});
        glyphPageSize_ = size;
        // New storage loses the old contents, so the loop below sends the pages whole rather than
        // just their changed rows.
        glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, size, size, glyphLayers_, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
        // There is only mip level 0, and GL's default minifying filter expects a mip chain;
        // without this line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        for (int p = 0; p < pages; ++p) {
            int y0 = 0, y1 = 0;
            // The range itself goes unused, as the whole page is sent next. It is taken so that
            // the same rows are not uploaded again by the next call.
            cache.TakeDirtyRows(p, y0, y1);
            glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, 0, p, size, size, 1, GL_RED, GL_UNSIGNED_BYTE,
                            cache.pagePixels(p).data());
        }
        return glyphTexture_;
    }
    // Only the rows written since the last upload.
    for (int p = 0; p < pages; ++p) {
        int y0 = 0, y1 = 0;
        if (!cache.TakeDirtyRows(p, y0, y1)) continue;
        // The end row is exclusive: a range of 10 to 14 sends four rows, read from byte 10 * size
        // of the page.
        glTexSubImage3D(GL_TEXTURE_2D_ARRAY, 0, 0, y0, p, size, y1 - y0, 1, GL_RED, GL_UNSIGNED_BYTE,
                        cache.pagePixels(p).data() + static_cast<size_t>(y0) * static_cast<size_t>(size));
    }
    return glyphTexture_;
}

namespace {
// Screen pixels onto the plane `distance` in front of the camera: three points fix the affine map.
Matrix4x4 ScreenPlane(const Camera& camera, float distance) {
    // The differences are the world steps for one pixel across and one pixel up, so pixel (3, 2)
    // lands at o + 3x + 2y.
    Vector3 o = camera.ScreenToWorldPoint({0, 0, distance});
    Vector3 x = camera.ScreenToWorldPoint({1, 0, distance}) - o;
    Vector3 y = camera.ScreenToWorldPoint({0, 1, distance}) - o;
    Vector3 z = camera.transform()->forward();
    Matrix4x4 m;
    // Writes the columns of the map: two pixel steps, the view direction for depth, and the
    // origin. The bottom row keeps its default-built value, which has to be 0, 0, 0, 1 for the map
    // to stay affine.
    for (int r = 0; r < 3; ++r) {
        m(r, 0) = x[r];
        m(r, 1) = y[r];
        m(r, 2) = z[r];
        m(r, 3) = o[r];
    }
    return m;
}
}  // namespace

// With worldSpace set this is a camera's pass, which covers camera canvases as well as world ones;
// camera is null in the overlay pass. Lists are drawn in the order they are stored, so later ones
// land on top within a pass.
void UiRenderer::DrawLists(bool worldSpace, const Camera* camera, const Matrix4x4& viewProj) {
    ShapeBatch& shapes = target_.shapes();
    for (const UiDrawList* listPtr : lists_) {
        const UiDrawList& list = *listPtr;
        Matrix4x4 m = viewProj;
        if (!worldSpace) {
            // The overlay pass: overlays, and camera canvases whose camera is gone.
            if (list.worldSpace || list.camera) continue;
        } else if (list.camera) {
            if (list.camera != camera) continue;
            m = viewProj * ScreenPlane(*camera, list.planeDistance);
        } else {
            // A world list needs its canvas here, because the canvas object's layer decides
            // whether this camera sees it. Camera canvases take the branch above and are not
            // tested against the culling mask.
            if (!list.worldSpace || !list.canvas || !camera ||
                !camera->cullingMask().Contains(list.canvas->gameObject()->layer()))
                continue;
            m = viewProj * Matrix4x4::TRS(list.position, list.rotation, list.scale);
        }
        shapes.Begin(m, GlyphTexture());
        for (const UiDrawCommand& cmd : list.commands) DrawCommand(cmd);
        shapes.Flush();
    }
}

void UiRenderer::DrawCommand(const UiDrawCommand& cmd) {
    ShapeBatch& shapes = target_.shapes();
    // Masks clip in the shader, in the list's own units, so they neither break the batch nor
    // need the stencil on world panels.

    Vector2 bl = cmd.corners[0], tl = cmd.corners[1], br = cmd.corners[3];
    // Lengths are measured along the edges, not as x and y differences, so they stay right when
    // the rectangle is turned.
    float w = Vector2::Distance(bl, br), h = Vector2::Distance(bl, tl);
    Vector2 half{w * 0.5f, h * 0.5f};

    // Effects first, beneath: a shadow is one offset copy, an outline four.
    struct Copy {
        Vector2 offset;
        Color color;
        bool effect;
    };
    // Drawn in the order pushed. One shadow and one outline make 1 + 4 + 1 = 6 entries, so the
    // command's geometry is emitted six times.
    std::vector<Copy> copies;
    for (const UiEffect& e : cmd.effects) {
        if (e.kind == UiEffect::Kind::Shadow) {
            copies.push_back({e.offset, e.color, true});
        } else {
            // All sign combinations are used, so the sign of the offset does not matter: (1, -1)
            // gives the same four diagonals as (1, 1).
            for (Vector2 d : {Vector2{e.offset.x, e.offset.y}, Vector2{-e.offset.x, e.offset.y},
                              Vector2{e.offset.x, -e.offset.y}, Vector2{-e.offset.x, -e.offset.y}})
                copies.push_back({d, e.color, true});
        }
    }
    // The real drawing goes last, to cover the effect copies.
    copies.push_back({Vector2::zero(), cmd.color, false});

    for (const Copy& copy : copies) {
        const Vector2 offset = copy.offset;
        const Color colour = copy.color;
        if (cmd.kind == UiDrawKind::Text) {
            // Glyph rectangles are in page pixels and pages are square, so one divisor serves both
            // axes: on a 1024-pixel page, x = 256 becomes u = 0.25.
            const float page = static_cast<float>(FontLibrary::Get().glyphs().pageSize());
            const float aw = page, ah = page;
            for (const UiTextRun& run : cmd.text) {
                ShapeBatch::Style style;
                style.kind = ShapeBatch::Kind::Glyph;
                // Runs carry their own colours, so cmd.color is not used for text. An effect copy
                // paints the runs in the effect's single colour.
                style.color = copy.effect ? colour : run.color;
                style.clipped = cmd.clipped;
                style.clip = cmd.clip;
                for (const UiGlyphQuad& q : run.quads) {
                    style.layer = q.page;
                    // Draw-list corners: bl, tl, tr, br; the batch wants bl, br, tr, tl.
                    Vector3 c[4] = {Vector3(q.corners[0] + offset), Vector3(q.corners[3] + offset),
                                    Vector3(q.corners[2] + offset), Vector3(q.corners[1] + offset)};
                    // Page rows run downwards, so the bottom corners take uvMax.y and the top
                    // corners uvMin.y.
                    Vector2 uv[4] = {{q.uvMin.x / aw, q.uvMax.y / ah}, {q.uvMax.x / aw, q.uvMax.y / ah},
                                     {q.uvMax.x / aw, q.uvMin.y / ah}, {q.uvMin.x / aw, q.uvMin.y / ah}};
                    shapes.Quad(c, style, uv);
                }
            }
            continue;
        }
        // A picture's name is no shape name: parsed, it would be logged as an unknown sprite.
        SpriteShape shape = cmd.kind == UiDrawKind::Image && cmd.texture.empty() ? SpriteShape::Parse(cmd.sprite) : SpriteShape{};
        // Icons are laid out from the command's corners, so this comes before the test for empty
        // triangles.
        if (shape.kind == SpriteShape::Kind::Icon) {
            DrawIcon(cmd, shape.glyphs, colour, offset);
            continue;
        }
        if (cmd.triangles.empty()) continue;
        // Zero, from an empty name or from TextureFor, falls through to the shape drawing below. A
        // command that names a picture gets there with a default SpriteShape.
        if (unsigned texture = cmd.texture.empty() ? 0 : target_.TextureFor(Texture::Find(cmd.texture))) {
            // Images keep their rows top first: v runs down the picture.
            ShapeBatch::Style style;
            style.kind = ShapeBatch::Kind::Texture;
            style.color = colour;
            style.clipped = cmd.clipped;
            style.clip = cmd.clip;
            std::vector<Vector3> positions;
            std::vector<Vector2> uvs;
            for (const UiVertex& v : cmd.triangles) {
                positions.push_back(Vector3(v.position + offset));
                uvs.push_back({v.uv.x, 1.0f - v.uv.y});
            }
            shapes.SetImageTexture(texture);
            shapes.Triangles(positions.data(), uvs.data(), positions.size(), style);
            continue;
        }
        // Half the box's size, in the list's units, goes along with the colour, since the
        // triangles below carry only positions and unit coordinates.
        ShapeBatch::Style style = shape.BatchStyle(colour, half);
        // A negative corner radius keeps the one the sprite shape chose; zero is a real value and
        // replaces it.
        if (style.kind == ShapeBatch::Kind::RoundedRect && cmd.cornerRadius >= 0) style.radius = cmd.cornerRadius;
        style.clipped = cmd.clipped;
        style.clip = cmd.clip;
        std::vector<Vector3> positions;
        std::vector<Vector2> unit;
        positions.reserve(cmd.triangles.size());
        unit.reserve(cmd.triangles.size());
        for (const UiVertex& v : cmd.triangles) {
            positions.push_back(Vector3(v.position + offset));
            unit.push_back(v.uv);
        }
        shapes.Triangles(positions.data(), unit.data(), positions.size(), style);
    }
}

// Glyphs standing in for a sprite: scaled to fit the rectangle, centred both ways.
void UiRenderer::DrawIcon(const UiDrawCommand& cmd, const std::u32string& glyphs, Color color,
                          Vector2 offset) {
    if (glyphs.empty()) return;
    Vector2 bl = cmd.corners[0] + offset, tl = cmd.corners[1] + offset, br = cmd.corners[3] + offset;
    float w = Vector2::Distance(bl, br), h = Vector2::Distance(bl, tl);
    // Both sides are divisors on the next line, so a collapsed box has to leave here.
    if (w <= 0 || h <= 0) return;
    // Unit vectors along the box's edges. The layout below works in distances along them, so the
    // icon turns with its widget.
    Vector2 ex = (br - bl) / w, ey = (tl - bl) / h;

    ShapeBatch& shapes = target_.shapes();
    FontLibrary& fonts = FontLibrary::Get();
    const FontFace* primary = fonts.Face(FontLibrary::kDefaultFamily);
    if (!primary) return;
    // A few pixel sizes only, so that icons share their glyphs.
    static const int kSizes[] = {16, 24, 32, 48, 64, 96, 128};
    // Picks the first size that reaches 80% of the box height: a height of 50 needs 40 and gets
    // 48. Above a height of 160 nothing reaches, and the 128 glyphs are enlarged.
    int pixelSize = 128;
    for (int sz : kSizes)
        if (static_cast<float>(sz) >= h * 0.8f) {
            pixelSize = sz;
            break;
        }
    struct Placed {
        GlyphCache::Glyph g;
        float pen;
    };
    GlyphCache& cache = fonts.glyphs();
    std::vector<Placed> placed;
    // Y runs down here, so top is zero or negative and bottom zero or positive. Starting both at
    // zero keeps the baseline inside the measured box.
    float pen = 0, top = 0, bottom = 0;
    for (char32_t cp : glyphs) {
        const FontFace* face = fonts.FaceFor(static_cast<std::uint32_t>(cp), FontLibrary::kDefaultFamily);
        // A character without a face is dropped and leaves no gap, since the pen does not move.
        if (!face) continue;
        GlyphCache::Glyph g = cache.Get(*face, pixelSize, static_cast<std::uint32_t>(cp));
        placed.push_back({g, pen});
        top = std::min(top, static_cast<float>(g.yoff) * g.scale);
        bottom = std::max(bottom, static_cast<float>(g.yoff + g.height) * g.scale);
        pen += g.advance;
    }
    float inkHeight = bottom - top;
    if (placed.empty() || pen <= 0 || inkHeight <= 0) return;
    // The glyphs may be new: bring the pages up to date before the batch draws them.
    GlyphTexture();
    // The tighter limit wins. In a 100 by 100 box, ink 60 high with a pen width of 80 allows 80/60
    // = 1.33 and 90/80 = 1.125, so the scale is 1.125 and x0 is 5.
    float scale = std::min(h * 0.8f / inkHeight, w * 0.9f / pen);
    float x0 = (w - pen * scale) * 0.5f;
    // Pen y runs down from the baseline; centre the ink box vertically.
    float baseline = (h - inkHeight * scale) * 0.5f + bottom * scale;
    ShapeBatch::Style style;
    style.kind = ShapeBatch::Kind::Glyph;
    style.color = color;
    style.clipped = cmd.clipped;
    style.clip = cmd.clip;
    const float page = static_cast<float>(cache.pageSize());
    for (const Placed& p : placed) {
        // A glyph without a page has nothing to draw, but its advance has already been counted in
        // the layout.
        if (p.g.page < 0) continue;
        // Takes page pixels to the list's units: the glyph's own scale first, then the fit to the
        // box.
        float k = scale * p.g.scale;
        float left = x0 + p.pen * scale + static_cast<float>(p.g.xoff) * k;
        float right = left + static_cast<float>(p.g.width) * k;
        // The offset is subtracted because it counts downwards while the box's y runs up: a yoff
        // of -20 puts the glyph's top 20 * k above the baseline.
        float up = baseline - static_cast<float>(p.g.yoff) * k;
        float down = up - static_cast<float>(p.g.height) * k;
        auto at = [&](float x, float y) { return Vector3(bl + ex * x + ey * y); };
        Vector3 c[4] = {at(left, down), at(right, down), at(right, up), at(left, up)};
        float u0 = static_cast<float>(p.g.x) / page, u1 = static_cast<float>(p.g.x + p.g.width) / page;
        float v0 = static_cast<float>(p.g.y) / page, v1 = static_cast<float>(p.g.y + p.g.height) / page;
        Vector2 uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
        style.layer = p.g.page;
        shapes.Quad(c, style, uv);
    }
}

}  // namespace engine
