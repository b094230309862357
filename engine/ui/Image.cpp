/*
 * Turns an image's settings into quads or a fan of points for the UI draw list. The setters store
 * a value and mark the visual dirty only when it really changes; Populate reads those fields,
 * opens one draw command and picks the geometry. A sprite with a usable texture can go to the
 * sliced or tiled helper, a partial fill becomes a cut quad or a radial fan, and the rest is one
 * full quad. Radial fills are worked out in unit-square coordinates and scaled to the rectangle
 * last.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"

namespace engine {
namespace {

// The point where a ray from c (inside or on the edge of the unit square) leaves the square.
Vector2 ExitPoint(Vector2 c, float degrees) {
    float rad = degrees * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    // The nearest edge ahead of the ray wins, so t starts huge and each edge the ray moves towards
    // can lower it. The 1e-6 thresholds skip edges the ray runs parallel to, which would otherwise
    // divide by nearly zero. From (0.5, 0.5) at -90 degrees only the bottom edge counts: t = 0.5,
    // giving (0.5, 0).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    // Clamping removes rounding error, so the point never lies outside the square.
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

// The filled part of a radial fill as a fan around its centre, in unit-square coordinates.
std::vector<Vector2> RadialFan(FillMethod method, int origin, bool clockwise, float amount) {
    Vector2 centre{0.5f, 0.5f};
    float start = 0, total = 360;  // start is where a clockwise fill begins
    if (method == FillMethod::Radial360) {
        static const float starts[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
        // The mask keeps the index within the four entries whatever fillOrigin holds: 5 becomes 1.
        start = starts[origin & 3];
    } else if (method == FillMethod::Radial180) {
        static const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // Bottom, Left, Top, Right
        static const float starts[4] = {180, 90, 0, -90};
        centre = centres[origin & 3];
        start = starts[origin & 3];
        total = 180;
    } else {
        static const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BL, TL, TR, BR
        static const float starts[4] = {90, 0, -90, 180};
        centre = centres[origin & 3];
        start = starts[origin & 3];
        total = 90;
    }
    float dir = -1;  // clockwise is a falling angle with y up
    if (!clockwise) {
        dir = 1;
        // A half or quarter fill that runs the other way begins at the opposite end of its arc:
        // 180 becomes 0 for the bottom origin. A full circle begins at the same angle both ways.
        if (total < 360) start -= total;
    }
    float sweep = total * amount;
    std::vector<std::pair<float, Vector2>> points;  // by distance along the sweep
    points.push_back({0.0f, ExitPoint(centre, start)});
    static const Vector2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The outline between the two end points is straight only if it passes no corner, so each
    // corner inside the sweep needs its own point. Bottom origin, clockwise, amount 0.5: start is
    // -90 and sweep 180; corner (0,0) lies at 45 and (0,1) at 135, so both go in, while (1,1) at
    // 225 and (1,0) at 315 stay out. The fan covers the left half.
    for (Vector2 k : corners) {
        Vector2 d = k - centre;
        // A quarter fill has its centre on a corner, and that corner has no direction from the
        // centre.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float phi = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float s = Mathf::Repeat(dir * (phi - start), 360.0f);
        // The margins leave out corners that coincide with the start or end point, which are added
        // separately.
        if (s > 1e-4f && s < sweep - 1e-4f) points.push_back({s, k});
    }
    points.push_back({sweep, ExitPoint(centre, start + dir * sweep)});
    // Corners were tested in a fixed order, not in sweep order; unsorted, the fan would fold over
    // itself.
    std::sort(points.begin(), points.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Vector2> fan{centre};
    for (auto& p : points) fan.push_back(p.second);
    return fan;
}

}  // namespace

void Image::SetSprite(std::string name) {
    if (name == sprite_) return;
    sprite_ = std::move(name);
    SetVisualDirty();
}

void Image::SetCornerRadius(float radius) {
    // Clamped before the comparison, so a second negative radius is no change and does not dirty
    // the visual.
    radius = std::max(0.0f, radius);
    if (radius == cornerRadius_) return;
    cornerRadius_ = radius;
    SetVisualDirty();
}

void Image::SetType(ImageType t) {
    if (t == type_) return;
    type_ = t;
    SetVisualDirty();
}

void Image::SetFillMethod(FillMethod m) {
    if (m == fillMethod_) return;
    fillMethod_ = m;
    SetVisualDirty();
}

void Image::SetFillAmount(float amount) {
    amount = Mathf::Clamp01(amount);
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVisualDirty();
}

void Image::SetFillOrigin(int origin) {
    // Stored without a range check; Populate and RadialFan map any value to a valid origin.
    if (origin == fillOrigin_) return;
    fillOrigin_ = origin;
    SetVisualDirty();
}

void Image::SetFillClockwise(bool v) {
    if (v == fillClockwise_) return;
    fillClockwise_ = v;
    SetVisualDirty();
}

namespace {
// Nine quads: the corners keep the texture's border size (one texture pixel per canvas unit,
// shrunk evenly when the image is smaller than its borders), the edges and middle stretch.
void AddSliced(UiDrawBuilder& builder, UiDrawCommand& cmd, const Rect& r, const Texture& t) {
    Vector4 b = t.border();
    float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
    // Each axis shrinks on its own, and only when its two borders don't fit. Borders of 20 and 20
    // in a width of 30 give 0.75, so both become 15 wide and no middle column is left. The texture
    // coordinates below are not scaled, so the whole border art is squeezed in.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1.0f;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1.0f;
    float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    float us[4] = {0, b.x / tw, 1 - b.z / tw, 1};
    float vs[4] = {0, b.y / th, 1 - b.w / th, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Drops cells without area, such as those of a zero border or a squeezed-out middle.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            builder.AddQuad(cmd, Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                            Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
}

// The texture repeated at its own size from the bottom-left corner, the last row and column cut.
void AddTiled(UiDrawBuilder& builder, UiDrawCommand& cmd, const Rect& r, const Texture& t) {
    float tw = static_cast<float>(t.width()), th = static_cast<float>(t.height());
    // Very small tiles on a large image would make thousands of quads: grow the tile instead.
    constexpr float kMaxTiles = 64;
    // The factor is a whole number per axis, which holds each axis to about 64 tiles. A width of
    // 1000 with 10-unit tiles gives ceil(1.5625) = 2, so 50 tiles of 20.
    float kx = std::max(1.0f, std::ceil(r.width / tw / kMaxTiles)), ky = std::max(1.0f, std::ceil(r.height / th / kMaxTiles));
    tw *= kx;
    th *= ky;
    for (float y = r.yMin(); y < r.yMax(); y += th)
        for (float x = r.xMin(); x < r.xMax(); x += tw) {
            // The last tile is cut, not squeezed: a width of 130 with 50-unit tiles ends in a
            // piece 30 wide that shows u from 0 to 0.6.
            float x1 = std::min(x + tw, r.xMax()), y1 = std::min(y + th, r.yMax());
            builder.AddQuad(cmd, Rect::MinMax(x, y, x1, y1), Rect::MinMax(0, 0, (x1 - x) / tw, (y1 - y) / th));
        }
}
}  // namespace

void Image::Populate(UiDrawBuilder& builder) const {
    Rect r = rectTransform()->rect();
    UiDrawCommand& cmd = builder.Begin(UiDrawKind::Image, gameObject(), r, color() * tintColor());
    cmd.sprite = sprite_;
    cmd.cornerRadius = cornerRadius_ * builder.pixelScale();
    cmd.imageType = type_;
    cmd.fillMethod = fillMethod_;
    // Other types ignore the stored fill amount, so the command reports them as full.
    cmd.fillAmount = type_ == ImageType::Filled ? fillAmount_ : 1.0f;
    // With no texture, or one without size, cmd.texture is not set here and sliced or tiled images
    // fall through to the plain quad below.
    std::shared_ptr<Texture> texture = sprite_.empty() ? nullptr : Texture::Find(sprite_);
    if (texture && texture->width() > 0 && texture->height() > 0) {
        cmd.texture = sprite_;
        if (type_ == ImageType::Sliced) {
            AddSliced(builder, cmd, r, *texture);
            return;
        }
        if (type_ == ImageType::Tiled) {
            AddTiled(builder, cmd, r, *texture);
            return;
        }
    }
    if (type_ != ImageType::Filled || fillAmount_ >= 1.0f) {
        builder.AddQuad(cmd, r, Rect(0, 0, 1, 1));
        return;
    }
    // The command has already begun, so an empty fill leaves it without geometry.
    if (fillAmount_ <= 0.0f) return;
    auto toLocal = [&](float u, float v) { return Vector2{r.x + u * r.width, r.y + v * r.height}; };
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        bool fromEnd = fillOrigin_ == 1;
        // The same fractions cut both the rectangle and the texture, so the picture is revealed
        // rather than squashed. Amount 0.25 from the right on a 200-wide image draws x from 150 to
        // 200 with u from 0.75 to 1.
        float a0 = fromEnd ? 1.0f - fillAmount_ : 0.0f, a1 = fromEnd ? 1.0f : fillAmount_;
        Rect uv = fillMethod_ == FillMethod::Horizontal ? Rect::MinMax(a0, 0, a1, 1) : Rect::MinMax(0, a0, 1, a1);
        Vector2 lo = toLocal(uv.xMin(), uv.yMin()), hi = toLocal(uv.xMax(), uv.yMax());
        builder.AddQuad(cmd, Rect::MinMax(lo.x, lo.y, hi.x, hi.y), uv);
        return;
    }
    std::vector<Vector2> fan = RadialFan(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    for (Vector2& p : fan) p = toLocal(p.x, p.y);
    builder.AddFan(cmd, fan, r);
}

}  // namespace engine
