/*
 * Gives items pictures rendered from their 3D objects. Prepare reads the pictures table, takes
 * each item's picture from the cache directory or draws it in a temporary world, registers it as a
 * texture and records its sprite name in one shared map. SpriteOf and HasPicture only read that
 * map, so until Prepare has run, and again after Clear, items fall back to their authored Icon.
 */
#include "game/inventory/ItemIcons.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/ContentPaths.h"
#include "engine/storage/Settings.h"
#include "game/inventory/Item.h"
#include "game/inventory/ItemsContent.h"

namespace {

// Bumped when the way pictures are drawn changes, so every cached one is drawn again.
constexpr const char* DrawingVersion = "1";
constexpr const char* PicturesFile = "settings/ItemPictures.json";

// Built on first use. The keys are the definitions' addresses, which works because definitions
// live as long as the process and are shared, not copied.
std::unordered_map<const Item*, std::string>& Sprites() {
    static std::unordered_map<const Item*, std::string> sprites;
    return sprites;
}

// The objects a picture is drawn from: a model's (content/models) or the entry's own drawing.
std::optional<engine::Json> PictureObjects(const engine::Json& entry, std::string& error) {
    // A "model" string wins over an "objects" list in the same entry; a "model" of another type is
    // ignored and the list is used.
    if (const engine::Json* model = entry.Find("model"); model && model->IsString()) {
        if (!engine::IsPlainName(model->AsString())) {
            error = "bad model name '" + model->AsString() + "'";
            return std::nullopt;
        }
        auto json = engine::LoadContentJson("models/" + model->AsString() + ".json", error);
        const engine::Json* objects = json && json->IsObject() ? json->Find("objects") : nullptr;
        if (!objects || !objects->IsArray()) {
            // When the file could not be loaded, the loader's own message in error is kept.
            if (json) error = "models/" + model->AsString() + ".json has no \"objects\" list";
            return std::nullopt;
        }
        // Returned as a copy, since objects points into json, which ends with this block.
        return *objects;
    }
    const engine::Json* objects = entry.Find("objects");
    if (!objects || !objects->IsArray()) {
        error = "neither a \"model\" nor an \"objects\" list";
        return std::nullopt;
    }
    return *objects;
}

// Names the drawing: the same objects at the same size and way of drawing give the same file.
std::string Fingerprint(const engine::Json& objects) {
    // Each byte is xored in and the product wraps at 64 bits. Changing either constant renames
    // every cached picture, so all of them would be drawn again.
    std::uint64_t hash = 1469598103934665603ull;
    const std::string text = objects.Dump() + "|" + std::to_string(ItemIcons::Size) + "|" + DrawingVersion;
    // Unsigned, so that bytes above 127 in UTF-8 text are not sign-extended into the upper bits of
    // the hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Sixteen digits, padded with zeros, and the terminator.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// Draws the objects in a world of their own, once on black and once on white: where the two
// differ the background showed through, which gives each pixel its coverage, so the picture
// keeps soft edges on any cell colour.
bool Draw(const engine::Json& objects, std::vector<std::uint8_t>& rgba, std::string& error) {
    // Local to this call, so the objects, camera and light built below go away with it on every
    // return.
    engine::World studio;
    auto* root = engine::GameObject::Create("Picture", studio);
    engine::SceneBuilder builder(studio);
    for (const engine::Json& entry : objects.Elements()) builder.BuildObject(entry, root->transform(), "pictures");
    builder.ResolvePending();

    engine::Bounds bounds;
    bool any = false;
    for (engine::MeshRenderer* renderer : studio.FindObjectsOfType<engine::MeshRenderer>()) {
        const engine::Bounds b = renderer->bounds();
        // The first box is taken as it is; growing a default one would also count whatever space
        // that covers.
        if (!any) bounds = b;
        else bounds.Encapsulate(b);
        any = true;
    }
    if (!any) {
        error = "nothing to draw";
        return false;
    }

    // Seen from above and in front, turned so that a long thing lying along its length fills the
    // square's diagonal.
    auto* eye = engine::GameObject::Create("Camera", studio);
    eye->transform()->SetRotation(engine::Quaternion::Euler({58.0f, 40.0f, 0.0f}));
    // The lower limit keeps the camera away from the centre when the model is tiny. With a reach
    // of 0.5 the camera stands 2 units back and the far plane lies at 5, well behind the centre.
    const float reach = std::max(0.05f, bounds.extents.magnitude());
    eye->transform()->SetPosition(bounds.center - eye->transform()->forward() * (reach * 4.0f));
    auto* camera = eye->AddComponent<engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetNearClipPlane(0.01f);
    camera->SetFarClipPlane(reach * 10.0f);
    camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
    float half = 0.0f;
    const engine::Vector3 lo = bounds.min(), hi = bounds.max();
    // The bits of corner choose the low or high side of each axis: 5 is binary 101, so high x, low
    // y, high z. The camera must already be turned and placed, because the corners are measured in
    // its space. The largest sideways or upward distance sets the view, as the picture is square.
    for (int corner = 0; corner < 8; ++corner) {
        const engine::Vector3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const engine::Vector3 local = eye->transform()->InverseTransformPoint(p);
        half = std::max({half, std::fabs(local.x), std::fabs(local.y)});
    }
    // Leaves an 8% margin: a half size of 0.5 becomes 0.54.
    camera->SetOrthographicSize(half * 1.08f);

    auto* sun = engine::GameObject::Create("Light", studio);
    sun->transform()->SetRotation(engine::Quaternion::Euler({50.0f, -30.0f, 0.0f}));
    sun->AddComponent<engine::Light>()->SetIntensity(1.1f);

    // Nothing but the background may change between the two captures, or the difference would no
    // longer measure coverage.
    std::vector<std::uint8_t> onBlack, onWhite;
    camera->SetBackgroundColor(engine::Color(0, 0, 0, 1));
    if (!engine::CapturePicture(studio, ItemIcons::Size, ItemIcons::Size, onBlack, &error)) return false;
    camera->SetBackgroundColor(engine::Color(1, 1, 1, 1));
    if (!engine::CapturePicture(studio, ItemIcons::Size, ItemIcons::Size, onWhite, &error)) return false;

    rgba.assign(onBlack.size(), 0);
    for (std::size_t i = 0; i + 3 < onBlack.size(); i += 4) {
        float shown = 0.0f;
        for (int c = 0; c < 3; ++c) shown += static_cast<float>(onWhite[i + c]) - static_cast<float>(onBlack[i + c]);
        // The difference is averaged over three channels. A pixel of (100, 50, 0) on black and
        // (227, 177, 127) on white differs by 381 of 765, so alpha is 0.502, stored as 128. Equal
        // pixels give 1, bare background gives 0.
        const float alpha = std::clamp(1.0f - shown / (3.0f * 255.0f), 0.0f, 1.0f);
        rgba[i + 3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        for (int c = 0; c < 3; ++c) {
            // On black a pixel holds its colour times alpha, so dividing restores the colour: 100
            // / 0.502 gives 199. Bare background would divide by zero and gets 0 instead. Rounding
            // can push the result above 255, hence the clamp.
            const float colour = alpha > 0.0f ? static_cast<float>(onBlack[i + c]) / alpha : 0.0f;
            rgba[i + c] = static_cast<std::uint8_t>(std::clamp(std::lround(colour), 0l, 255l));
        }
    }
    return true;
}

}  // namespace

// Returns how many items have a picture, cached or newly drawn. A failure for one item is logged
// at most and the loop goes on; that item keeps its Icon.
int ItemIcons::Prepare(const ItemsContent& items, const std::filesystem::path& cacheDirectory) {
    std::string error;
    auto pictures = engine::LoadContentJson(PicturesFile, error);
    const engine::Json* table = pictures && pictures->IsObject() ? pictures->Find("pictures") : nullptr;
    if (!table || !table->IsObject()) {
        engine::Log::Warning("[ItemIcons] no pictures table (" + error + "); items keep their glyphs");
        return 0;
    }
    int ready = 0, drawn = 0;
    bool canDraw = true;
    for (const Item* item : items.Items()) {
        if (!item) continue;
        const engine::Json* entry = table->Find(item->name);
        if (!entry || !engine::IsPlainName(item->name)) continue;
        std::string why;
        const std::optional<engine::Json> objects = PictureObjects(*entry, why);
        if (!objects) {
            engine::Log::Warning("[ItemIcons] " + item->name + ": " + why);
            continue;
        }
        // The fingerprint in the name means a changed drawing looks for a different file, so an
        // outdated picture is never loaded for it.
        const std::filesystem::path file = cacheDirectory / (item->name + "-" + Fingerprint(*objects) + ".png");
        std::shared_ptr<engine::Texture> picture;
        if (std::filesystem::exists(file)) picture = engine::Texture::LoadPng(file, &why);
        // Also reached when the cached file exists but cannot be read; it is then drawn again and
        // overwritten. After canDraw turns false, cached pictures still load.
        if (!picture && canDraw) {
            std::vector<std::uint8_t> rgba;
            if (Draw(*objects, rgba, why)) {
                ++drawn;
                // Must come before the pixels are moved into the texture. If writing fails, the
                // picture still serves this session.
                if (!engine::WritePng(file.string(), Size, Size, rgba, &why))
                    engine::Log::Warning("[ItemIcons] " + item->name + "'s picture is not kept: " + why);
                picture = engine::Texture::Create(Size, Size, std::move(rgba));
            } else {
                engine::Log::Warning("[ItemIcons] cannot draw " + item->name + ": " + why);
                // Without a context every other drawing fails the same way.
                if (why.find("OpenGL") != std::string::npos) canDraw = false;
            }
        }
        if (!picture) continue;
        const std::string sprite = SpritePrefix + item->name;
        engine::Texture::Register(sprite, picture);
        Sprites()[item] = sprite;
        ++ready;
    }
    // Without a window the pictures are drawn in an offscreen context that would otherwise stay,
    // with all it holds, for the whole session; a screenshot later makes its own.
    engine::ReleasePictureDevice();
    engine::Log::Info("[ItemIcons] " + std::to_string(ready) + " item pictures ready, " + std::to_string(drawn) +
                      " drawn into " + cacheDirectory.string());
    return ready;
}

// The reference points into the map or the definition itself; one into the map lasts only until
// Clear.
const std::string& ItemIcons::SpriteOf(const Item* item) {
    static const std::string none;
    if (!item) return none;
    const auto& sprites = Sprites();
    const auto it = sprites.find(item);
    return it != sprites.end() ? it->second : item->Icon;
}

bool ItemIcons::HasPicture(const Item* item) { return item && Sprites().count(item) > 0; }

// Forgets only the sprite names; the textures registered by Prepare are not touched here.
void ItemIcons::Clear() { Sprites().clear(); }
