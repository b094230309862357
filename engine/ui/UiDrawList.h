#pragma once
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTypes.h"

namespace engine {

class Camera;
class Canvas;
class GameObject;
class Graphic;
class World;
struct LaidGlyph;

struct UiVertex {
    Vector2 position;  // screen pixels (world canvases: canvas units on the canvas plane)
    Vector2 uv;        // 0..1 across the sprite / texture
};

struct UiGlyphQuad {
    Vector2 corners[4];  // bottom-left, top-left, top-right, bottom-right
    int page = 0;        // the glyph page (GlyphCache) the bitmap is on
    // In page pixels (rows go down), uvMin at the glyph's top-left; divide by the page size.
    Vector2 uvMin, uvMax;
};

struct UiTextRun {
    Color color;  // effective, with canvas-group alpha
    std::vector<UiGlyphQuad> quads;
};

struct UiEffect {
    enum class Kind { Shadow, Outline };
    Kind kind = Kind::Shadow;
    Color color;      // effective alpha applied
    Vector2 offset;   // in screen pixels, y up
};

enum class UiDrawKind { Image, RawImage, Text };

// One thing to draw. Geometry is final: fills are already cut into triangles, glyphs placed.
struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Image;
    const GameObject* source = nullptr;  // valid for the frame
    Vector2 corners[4];                  // the widget's rectangle: bl, tl, tr, br
    Color color;                         // colour x tint x group alpha
    std::string sprite;                  // Image: sprite name, empty = plain colour
    float cornerRadius = -1;             // "rounded" sprites, in the list's units (< 0: the default)
    std::string texture;                 // RawImage: texture name
    Rect uvRect{0, 0, 1, 1};             // RawImage
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    std::vector<UiVertex> triangles;     // Image/RawImage: three vertices per triangle
    std::vector<UiTextRun> text;         // Text: one run per atlas and colour
    std::vector<UiEffect> effects;       // drawn beneath, as copies offset and recoloured
    bool clipped = false;
    Rect clip;                           // screen pixels (canvas units on world canvases)
};

// The ordered commands of one sorting canvas, back to front.
struct UiDrawList {
    const Canvas* canvas = nullptr;
    bool worldSpace = false;
    // Screen-space camera canvases with a live camera: vertices are screen pixels as for an
    // overlay, drawn by that camera on the plane planeDistance in front of it.
    const Camera* camera = nullptr;
    float planeDistance = 0;
    int sortingOrder = 0;
    float scaleFactor = 1;
    // World canvases: the canvas plane's pose; vertices are in its local units.
    Vector3 position;
    Quaternion rotation;
    Vector3 scale{1, 1, 1};
    std::vector<UiDrawCommand> commands;
    // The glyph pages the commands use, and the cache's generation when they were placed: the list
    // is built again once one of those pages has been emptied since.
    std::vector<int> glyphPages;
    unsigned glyphGeneration = 0;
    // For each walked node of the canvas, its commands: first index and count.
    std::vector<std::pair<int, int>> nodeCommands;
};

// What Graphic::Populate writes into.
class UiDrawBuilder {
public:
    UiDrawBuilder(std::vector<UiDrawCommand>& out, UiMatrix toScreen, float alpha, float pixelScale,
                  bool clipped, Rect clip)
        : out_(out), toScreen_(toScreen), alpha_(alpha), pixelScale_(pixelScale), clipped_(clipped),
          clip_(clip) {}
    // A command with the widget's corners, colour and clip filled in.
    UiDrawCommand& Begin(UiDrawKind kind, const GameObject* source, const Rect& localRect, Color color);
    const UiMatrix& toScreen() const { return toScreen_; }
    float alpha() const { return alpha_; }
    // Canvas units to pixels (the scale fonts are rasterised at).
    float pixelScale() const { return pixelScale_; }
    // A quad of a local rectangle with its uv window, as two triangles.
    void AddQuad(UiDrawCommand& cmd, const Rect& local, const Rect& uv) const;
    // A local polygon (convex, in order) with uvs from its position in uvSpace.
    void AddFan(UiDrawCommand& cmd, const std::vector<Vector2>& local, const Rect& uvSpace) const;
    void AddGlyphs(UiDrawCommand& cmd, const std::vector<LaidGlyph>& glyphs, float fontSize) const;

private:
    std::vector<UiDrawCommand>& out_;
    UiMatrix toScreen_;
    float alpha_;
    float pixelScale_;
    bool clipped_;
    Rect clip_;
};

// A copy of the draw lists of every canvas of the world, bottom canvas first (tests and tools;
// the renderer reads EventSystem::drawLists(), which rebuilds only changed canvases).
std::vector<UiDrawList> BuildUiDrawLists(World& world);
// One sorting canvas's list from its walked nodes; commands wholly hidden by a mask are dropped.
void BuildCanvasDrawList(const EventSystem::CanvasNodes& nodes, UiDrawList& list);
// Makes one graphic's commands again in a list whose nodes did not move.
void PatchCanvasDrawList(const EventSystem::CanvasNodes& nodes, UiDrawList& list, Graphic* graphic);
// What can change without any widget change: a world panel's pose, a camera canvas's camera.
void RefreshDrawListPose(UiDrawList& list);

}  // namespace engine
