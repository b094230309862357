#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/OverlayPass.h"

namespace engine {

struct UiDrawList;
struct UiDrawCommand;

// Draws the canvases' draw lists through the forward renderer's overlay pass: world and camera
// canvases inside their camera's pass, overlays (and camera canvases whose camera is gone) over
// the whole screen, glyphs from the glyph cache's pages kept as one array texture of the
// renderer's context.
class UiRenderer final : public OverlayPass {
public:
    // Once per process; the event system does it when a World first has one, before any canvas
    // can be drawn.
    static void Register();

    explicit UiRenderer(OverlayTarget& target);
    ~UiRenderer() override;

    void BeginFrame(World& world) override;
    void DrawInCamera(const Camera& camera, const Matrix4x4& viewProj) override;
    void DrawOverScreen(const Matrix4x4& pixels) override;
    void EndFrame() override;

private:
    void DrawLists(bool worldSpace, const Camera* camera, const Matrix4x4& viewProj);
    void DrawCommand(const UiDrawCommand& cmd);
    void DrawIcon(const UiDrawCommand& cmd, const std::u32string& glyphs, Color color, Vector2 offset);
    // The glyph pages as one array texture, with what changed since the last call uploaded.
    unsigned GlyphTexture();

    OverlayTarget& target_;
    std::vector<const UiDrawList*> lists_;
    // The glyph pages, one layer each; re-made larger when the cache has more pages than layers.
    unsigned glyphTexture_ = 0;
    int glyphLayers_ = 0;
    int glyphPageSize_ = 0;
};

}  // namespace engine
