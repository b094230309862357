/*
 * Turns the walked nodes of a canvas into an ordered list of draw commands. BuildCanvasDrawList
 * makes the whole list, and PatchCanvasDrawList replaces one graphic's part of it; both go through
 * PopulateNode, where the graphic writes its commands into a UiDrawBuilder that applies the node's
 * transform, alpha and clip. nodeCommands holds one contiguous range per node, in node order, and
 * patching depends on those ranges staying exact. RefreshDrawListPose updates camera and pose
 * without touching the commands.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/GlyphCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInternal.h"

namespace engine {

UiDrawCommand& UiDrawBuilder::Begin(UiDrawKind kind, const GameObject* source, const Rect& r, Color color) {
    // The returned reference points into out_, so another Begin may reallocate the vector and
    // invalidate it. Finish one command before starting the next.
    UiDrawCommand& cmd = out_.emplace_back();
    cmd.kind = kind;
    cmd.source = source;
    cmd.corners[0] = toScreen_.Apply({r.xMin(), r.yMin()});
    cmd.corners[1] = toScreen_.Apply({r.xMin(), r.yMax()});
    cmd.corners[2] = toScreen_.Apply({r.xMax(), r.yMax()});
    cmd.corners[3] = toScreen_.Apply({r.xMax(), r.yMin()});
    cmd.color = color;
    cmd.color.a *= alpha_;
    cmd.clipped = clipped_;
    cmd.clip = clip_;
    if (source) {
        for (Shadow* s : source->GetComponents<Shadow>()) {
            if (!s->isActiveAndEnabled()) continue;
            UiEffect e;
            e.kind = dynamic_cast<UiOutline*>(s) ? UiEffect::Kind::Outline : UiEffect::Kind::Shadow;
            e.color = s->effectColor();
            // Uses the plain color.a, not cmd.color.a, which already contains alpha_. With a
            // graphic alpha of 0.5, a group alpha of 0.5 and an opaque effect, the result is 0.25;
            // the other way the group alpha would count twice and give 0.125.
            if (s->useGraphicAlpha()) e.color.a *= color.a;
            e.color.a *= alpha_;
            e.offset = toScreen_.ApplyVector(s->effectDistance());
            cmd.effects.push_back(e);
        }
    }
    return cmd;
}

void UiDrawBuilder::AddQuad(UiDrawCommand& cmd, const Rect& l, const Rect& uv) const {
    UiVertex bl{toScreen_.Apply({l.xMin(), l.yMin()}), {uv.xMin(), uv.yMin()}};
    UiVertex tl{toScreen_.Apply({l.xMin(), l.yMax()}), {uv.xMin(), uv.yMax()}};
    UiVertex tr{toScreen_.Apply({l.xMax(), l.yMax()}), {uv.xMax(), uv.yMax()}};
    UiVertex br{toScreen_.Apply({l.xMax(), l.yMin()}), {uv.xMax(), uv.yMin()}};
    cmd.triangles.insert(cmd.triangles.end(), {bl, tl, tr, bl, tr, br});
}

void UiDrawBuilder::AddFan(UiDrawCommand& cmd, const std::vector<Vector2>& local, const Rect& uvSpace) const {
    // Fewer than three points enclose no area. Otherwise n points make n - 2 triangles, all
    // sharing the first point, which is why the polygon must be convex.
    if (local.size() < 3) return;
    auto vertex = [&](Vector2 p) {
        // Example: with uvSpace.x 10 and width 20, a point at x 15 gets u 0.25. A side of zero
        // length gives 0 instead of a division by zero.
        Vector2 uv{uvSpace.width != 0 ? (p.x - uvSpace.x) / uvSpace.width : 0,
                   uvSpace.height != 0 ? (p.y - uvSpace.y) / uvSpace.height : 0};
        return UiVertex{toScreen_.Apply(p), uv};
    };
    UiVertex centre = vertex(local[0]);
    for (size_t i = 1; i + 1 < local.size(); ++i)
        cmd.triangles.insert(cmd.triangles.end(), {centre, vertex(local[i]), vertex(local[i + 1])});
}

void UiDrawBuilder::AddGlyphs(UiDrawCommand& cmd, const std::vector<LaidGlyph>& glyphs, float fontSize) const {
    // Glyphs are rasterised at the size they appear on screen, so text stays sharp when scaled.
    int px = std::max(1, static_cast<int>(std::lround(fontSize * pixelScale_)));
    float unit = fontSize / static_cast<float>(px);  // local units per glyph pixel
    GlyphCache& cache = FontLibrary::Get().glyphs();
    for (const LaidGlyph& g : glyphs) {
        if (!g.face) continue;
        GlyphCache::Glyph cg = cache.GetGlyph(*g.face, px, g.glyph);
        // A negative page means there is no bitmap to draw.
        if (cg.page < 0) continue;
        float k = unit * cg.scale;
        float x0 = g.pen.x + static_cast<float>(cg.xoff) * k;
        // yoff counts downwards while local space has y up, hence the subtraction.
        float yTop = g.pen.y - static_cast<float>(cg.yoff) * k;
        float x1 = x0 + static_cast<float>(cg.width) * k;
        float yBottom = yTop - static_cast<float>(cg.height) * k;
        UiGlyphQuad q;
        q.corners[0] = toScreen_.Apply({x0, yBottom});
        q.corners[1] = toScreen_.Apply({x0, yTop});
        q.corners[2] = toScreen_.Apply({x1, yTop});
        q.corners[3] = toScreen_.Apply({x1, yBottom});
        q.page = cg.page;
        q.uvMin = {static_cast<float>(cg.x), static_cast<float>(cg.y)};
        q.uvMax = {static_cast<float>(cg.x + cg.width), static_cast<float>(cg.y + cg.height)};
        // Only neighbouring glyphs of equal colour share a run, so red, blue, red makes three runs
        // and the glyph order is kept. A run may mix pages, since each quad names its own.
        if (cmd.text.empty() || !(cmd.text.back().color == g.color)) {
            UiTextRun run;
            run.color = g.color;
            cmd.text.push_back(std::move(run));
        }
        cmd.text.back().quads.push_back(q);
    }
}

namespace {
// Whether anything the command draws can show inside its clip rectangle.
bool ShowsInsideClip(const UiDrawCommand& cmd) {
    if (!cmd.clipped) return true;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    auto add = [&](Vector2 p) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    };
    for (const Vector2& c : cmd.corners) add(c);
    for (const UiVertex& v : cmd.triangles) add(v.position);
    for (const UiTextRun& run : cmd.text)
        for (const UiGlyphQuad& q : run.quads)
            for (const Vector2& c : q.corners) add(c);
    float reach = 0;
    // Effects widen the box by their largest offset on every side, whichever way they point.
    // Example: a command ending at x 95 with a shadow offset of 4 misses a clip starting at 100
    // and is dropped; with an offset of 6 it reaches 101 and stays.
    for (const UiEffect& e : cmd.effects) reach = std::max({reach, std::fabs(e.offset.x), std::fabs(e.offset.y)});
    const Rect& c = cmd.clip;
    return x1 + reach > c.xMin() && x0 - reach < c.xMax() && y1 + reach > c.yMin() && y0 - reach < c.yMax();
}
}  // namespace

namespace {
// The node's commands, appended to `out`, without those a mask hides wholly.
void PopulateNode(const EventSystem::Node& n, std::vector<UiDrawCommand>& out) {
    if (n.alpha <= 0.0f) return;
    Graphic* g = UiSlotsAccess::Get(*n.rect).graphic;
    if (!g || !g->isActiveAndEnabled()) return;
    // The determinant is the area scale, so its root is the mean length scale: 2 by 8 gives 16 and
    // thus 4. The absolute value allows for mirrored nodes.
    float pixelScale = std::sqrt(std::fabs(n.toScreen.Determinant()));
    // Marks where this node's commands begin, so the removal below cannot touch those of earlier
    // nodes.
    size_t first = out.size();
    UiDrawBuilder builder(out, n.toScreen, n.alpha, std::max(0.05f, pixelScale), n.clipped, n.clip);
    g->Populate(builder);
    // What a mask hides wholly (the rows of a long list scrolled away) is not drawn at all.
    auto end = std::remove_if(out.begin() + static_cast<long>(first), out.end(),
                              [](const UiDrawCommand& cmd) { return !ShowsInsideClip(cmd); });
    out.erase(end, out.end());
}

void AddGlyphPages(const UiDrawCommand* begin, const UiDrawCommand* end, std::vector<int>& pages) {
    for (const UiDrawCommand* cmd = begin; cmd != end; ++cmd)
        for (const UiTextRun& run : cmd->text)
            for (const UiGlyphQuad& q : run.quads)
                if (std::find(pages.begin(), pages.end(), q.page) == pages.end()) pages.push_back(q.page);
}
}  // namespace

void PatchCanvasDrawList(const EventSystem::CanvasNodes& cn, UiDrawList& list, Graphic* graphic) {
    // Expects the same nodes in the same order as when the list was built, because index i selects
    // both the node and its range. If no node has the graphic, the list stays as it was.
    for (size_t i = 0; i < cn.nodes.size() && i < list.nodeCommands.size(); ++i) {
        if (UiSlotsAccess::Get(*cn.nodes[i].rect).graphic != graphic) continue;
        std::vector<UiDrawCommand> fresh;
        PopulateNode(cn.nodes[i], fresh);
        // Must come before the insertion below, which moves the text runs out of fresh. Pages are
        // only added here; those used by the replaced commands stay listed.
        AddGlyphPages(fresh.data(), fresh.data() + fresh.size(), list.glyphPages);
        auto [start, count] = list.nodeCommands[i];
        auto at = list.commands.begin() + start;
        list.commands.erase(at, at + count);
        // The erase invalidated the iterator, so the position is computed again. Moving the
        // elements out leaves fresh.size() unchanged, and it is still read below.
        list.commands.insert(list.commands.begin() + start, std::make_move_iterator(fresh.begin()),
                             std::make_move_iterator(fresh.end()));
        int grown = static_cast<int>(fresh.size()) - count;
        list.nodeCommands[i].second = static_cast<int>(fresh.size());
        // Later ranges shift by the difference. Example: with (0,2), (2,1), (3,4), a middle node
        // that now makes 3 commands gives (2,3) and (5,4).
        for (size_t j = i + 1; j < list.nodeCommands.size(); ++j) list.nodeCommands[j].first += grown;
        return;
    }
}

void BuildCanvasDrawList(const EventSystem::CanvasNodes& cn, UiDrawList& list) {
    list.commands.clear();
    list.glyphPages.clear();
    list.nodeCommands.clear();
    // Read before any glyph is placed, so a generation change during the build shows up as a
    // difference afterwards.
    list.glyphGeneration = FontLibrary::Get().glyphs().generation();
    list.canvas = cn.canvas;
    const Canvas* root = cn.canvas->rootCanvas();
    list.worldSpace = root->renderMode() == RenderMode::WorldSpace;
    // The sorting order is the canvas's own, whereas render mode and scale come from its root.
    list.sortingOrder = cn.canvas->sortingOrder();
    list.scaleFactor = root->scaleFactor();
    for (const EventSystem::Node& n : cn.nodes) {
        int first = static_cast<int>(list.commands.size());
        PopulateNode(n, list.commands);
        // Nodes that draw nothing still get an entry with count 0, which keeps the indices aligned
        // with cn.nodes for patching.
        list.nodeCommands.emplace_back(first, static_cast<int>(list.commands.size()) - first);
    }
    AddGlyphPages(list.commands.data(), list.commands.data() + list.commands.size(), list.glyphPages);
    RefreshDrawListPose(list);
}

void RefreshDrawListPose(UiDrawList& list) {
    const Canvas* root = list.canvas ? list.canvas->rootCanvas() : nullptr;
    if (!root) return;
    // Cleared first, so a camera that was disabled or unassigned does not linger from the previous
    // refresh.
    list.camera = nullptr;
    if (root->renderMode() == RenderMode::ScreenSpaceCamera) {
        if (Camera* cam = root->worldCamera(); cam && cam->isActiveAndEnabled()) {
            list.camera = cam;
            list.planeDistance = root->planeDistance();
        }
    }
    if (list.worldSpace) {
        Transform* t = root->transform();
        list.position = t->position();
        list.rotation = t->rotation();
        list.scale = t->lossyScale();
    }
}

std::vector<UiDrawList> BuildUiDrawLists(World& world) {
    std::vector<UiDrawList> lists;
    // Copies whole lists, so later rebuilds do not alter the result, but the canvas, camera and
    // source pointers inside still refer to live objects.
    for (const UiDrawList* l : EventSystem::For(world).drawLists()) lists.push_back(*l);
    return lists;
}

}  // namespace engine
