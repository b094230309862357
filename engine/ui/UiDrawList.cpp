#include "engine/ui/UiDrawList.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextEffects.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/UiInternal.h"

namespace engine {

UiDrawCommand& UiDrawBuilder::Begin(UiDrawKind kind, const GameObject* source, const Rect& r, Color color) {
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
    if (local.size() < 3) return;
    auto vertex = [&](Vector2 p) {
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
    float k = fontSize / static_cast<float>(px);  // local units per atlas pixel
    FontLibrary& fonts = FontLibrary::Get();
    for (const LaidGlyph& g : glyphs) {
        if (!g.face) continue;
        FontAtlas& atlas = fonts.Atlas(*g.face, px);
        const FontAtlas::Glyph& ag = atlas.GetGlyph(g.codepoint);
        if (ag.width <= 0 || ag.height <= 0) continue;
        float x0 = g.pen.x + static_cast<float>(ag.xoff) * k;
        float yTop = g.pen.y - static_cast<float>(ag.yoff) * k;
        float x1 = x0 + static_cast<float>(ag.width) * k;
        float yBottom = yTop - static_cast<float>(ag.height) * k;
        UiGlyphQuad q;
        q.corners[0] = toScreen_.Apply({x0, yBottom});
        q.corners[1] = toScreen_.Apply({x0, yTop});
        q.corners[2] = toScreen_.Apply({x1, yTop});
        q.corners[3] = toScreen_.Apply({x1, yBottom});
        q.uvMin = {static_cast<float>(ag.x), static_cast<float>(ag.y)};
        q.uvMax = {static_cast<float>(ag.x + ag.width), static_cast<float>(ag.y + ag.height)};
        if (cmd.text.empty() || cmd.text.back().atlas != &atlas || !(cmd.text.back().color == g.color)) {
            UiTextRun run;
            run.atlas = &atlas;
            run.color = g.color;
            cmd.text.push_back(std::move(run));
        }
        cmd.text.back().quads.push_back(q);
    }
}

std::vector<UiDrawList> BuildUiDrawLists(World& world) {
    std::vector<UiDrawList> lists;
    for (const EventSystem::CanvasNodes& cn : EventSystem::For(world).drawOrder()) {
        UiDrawList list;
        list.canvas = cn.canvas;
        const Canvas* root = cn.canvas->rootCanvas();
        list.worldSpace = root->renderMode() == RenderMode::WorldSpace;
        list.sortingOrder = cn.canvas->sortingOrder();
        list.scaleFactor = root->scaleFactor();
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
        for (const EventSystem::Node& n : cn.nodes) {
            if (n.alpha <= 0.0f) continue;
            Graphic* g = UiSlotsAccess::Get(*n.rect).graphic;
            if (!g || !g->isActiveAndEnabled()) continue;
            float pixelScale = std::sqrt(std::fabs(n.toScreen.Determinant()));
            UiDrawBuilder builder(list.commands, n.toScreen, n.alpha, std::max(0.05f, pixelScale), n.clipped, n.clip);
            g->Populate(builder);
        }
        lists.push_back(std::move(list));
    }
    return lists;
}

}  // namespace engine
