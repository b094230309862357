#include "engine/prefabs/RenderPrefabs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Terrain.h"
#include "engine/render/TerrainShape.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

std::optional<PrimitiveType> ShapeFromName(const std::string& n) {
    if (n == "Box") return PrimitiveType::Box;
    if (n == "Sphere") return PrimitiveType::Sphere;
    if (n == "Capsule") return PrimitiveType::Capsule;
    if (n == "Cylinder") return PrimitiveType::Cylinder;
    if (n == "Cone") return PrimitiveType::Cone;
    if (n == "Plane") return PrimitiveType::Plane;
    if (n == "Quad") return PrimitiveType::Quad;
    return std::nullopt;
}

// Smooth value noise from an integer hash: terrain must look the same on every run and must not
// consume draws of the game's seeded generator.
float Hash(int x, int z, uint32_t seed) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(z) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / 16777215.0f;
}

float Noise(float x, float z, uint32_t seed) {
    int xi = static_cast<int>(std::floor(x)), zi = static_cast<int>(std::floor(z));
    float fx = x - xi, fz = z - zi;
    float sx = fx * fx * (3 - 2 * fx), sz = fz * fz * (3 - 2 * fz);
    float a = Hash(xi, zi, seed), b = Hash(xi + 1, zi, seed);
    float c = Hash(xi, zi + 1, seed), d = Hash(xi + 1, zi + 1, seed);
    return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sz;
}

GameObject* BuildCamera(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(ctx.Float("fieldOfView", cam->fieldOfView()));
    cam->SetNearClipPlane(ctx.Float("near", cam->nearClipPlane()));
    cam->SetFarClipPlane(ctx.Float("far", cam->farClipPlane()));
    cam->SetDepth(ctx.Float("depth", cam->depth()));
    if (ctx.Has("background")) {
        cam->SetClearFlags(CameraClearFlags::SolidColor);
        cam->SetBackgroundColor(ctx.Colour("background", cam->backgroundColor()));
    }
    go->tag = ctx.String("tag", "MainCamera");
    return go;
}

GameObject* BuildLight(PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* light = go->AddComponent<Light>();
    std::string type = ctx.String("type", "Directional");
    light->SetType(type == "Point" ? LightType::Point : type == "Spot" ? LightType::Spot : LightType::Directional);
    light->SetColor(ctx.Colour("color", light->color()));
    light->SetIntensity(ctx.Float("intensity", light->intensity()));
    light->SetRange(ctx.Float("range", light->range()));
    if (ctx.Bool("sun", false)) RenderSettings::SetSun(light);
    return go;
}

// "blendShapes": [{"name", "scale", "pivot", "weight"}]: each shape is the mesh scaled by `scale`
// about `pivot` in its own space (a rope shrinking to its knot, ice melting to its core); `weight`
// (0..100) is where the renderer starts. The object gets its own copy of the shape's mesh.
void AddBlendShapes(MeshRenderer& r, PrimitiveType type, const Json& shapes, const std::string& name) {
    if (!shapes.IsArray()) {
        Log::Warning("[RenderPrefabs] blendShapes of " + name + " is not a list");
        return;
    }
    auto mesh = Mesh::CreatePrimitive(type);
    std::vector<float> weights;
    for (const Json& entry : shapes.Elements()) {
        if (!entry.IsObject()) {
            Log::Warning("[RenderPrefabs] a blend shape of " + name + " is not an object; it is skipped");
            continue;
        }
        auto vec = [&entry](const char* key, Vector3 def) {
            const Json* v = entry.Find(key);
            if (!v || !v->IsObject()) return def;
            auto axis = [v](const char* k, float d) {
                const Json* a = v->Find(k);
                return a && a->IsNumber() ? static_cast<float>(a->AsDouble()) : d;
            };
            return Vector3(axis("x", def.x), axis("y", def.y), axis("z", def.z));
        };
        const Json* shapeName = entry.Find("name");
        const Json* weight = entry.Find("weight");
        mesh->AddScaleBlendShape(shapeName && shapeName->IsString() ? shapeName->AsString()
                                                                    : "Shape" + std::to_string(weights.size()),
                                 vec("scale", Vector3::one()), vec("pivot", Vector3::zero()));
        weights.push_back(weight && weight->IsNumber() ? std::clamp(static_cast<float>(weight->AsDouble()), 0.0f, 100.0f)
                                                       : 0.0f);
    }
    r.SetMesh(std::move(mesh));
    for (size_t i = 0; i < weights.size(); ++i) r.SetBlendShapeWeight(static_cast<int>(i), weights[i]);
}

GameObject* BuildPrimitive(PrefabContext& ctx) {
    std::string shape = ctx.String("shape", "Box");
    auto type = ShapeFromName(shape);
    if (!type) {
        Log::Warning("[RenderPrefabs] unknown shape '" + shape + "' for " + ctx.name());
        type = PrimitiveType::Box;
    }
    auto* go = CreatePrimitive(*type, ctx.name());
    auto* r = go->GetComponent<MeshRenderer>();
    r->SetSharedMaterial(Material::Create(ctx.Colour("color", Color::white()), ctx.name()));
    if (const Json* shapes = ctx.Find("blendShapes")) AddBlendShapes(*r, *type, *shapes, ctx.name());
    if (ctx.Has("emission")) r->sharedMaterial()->SetEmissionColor(ctx.Colour("emission", Color::black()));
    return go;
}

GameObject* BuildTerrain(PrefabContext& ctx) {
    Vector3 size = ctx.Vec3("size", {200, 0, 200});
    // Past this the heights alone (kept for drawing and by the collider) pass 200 MB; the physics
    // mesh over them takes some 100 bytes a cell, 1.7 GB at this size.
    int res = std::max(2, std::min(ctx.Int("resolution", 64), 4097));
    float amplitude = ctx.Float("amplitude", 4.0f);
    float scale = std::max(1.0f, ctx.Float("featureSize", 40.0f));
    uint32_t seed = static_cast<uint32_t>(ctx.Int("seed", 1));
    std::vector<float> heights(static_cast<size_t>(res) * res);
    for (int z = 0; z < res; ++z) {
        for (int x = 0; x < res; ++x) {
            float wx = size.x * x / (res - 1), wz = size.z * z / (res - 1);
            float h = Noise(wx / scale, wz / scale, seed) + 0.5f * Noise(wx * 2 / scale, wz * 2 / scale, seed + 7);
            heights[static_cast<size_t>(z) * res + x] = h / 1.5f * amplitude;
        }
    }
    if (const Json* shapes = ctx.Find("shapes"))
        TerrainShape::FromJson(*shapes, ctx.name()).Apply(heights, res, res, {size.x, size.z});
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    // The ground is walked on: it collides over the same grid it is drawn from.
    go->AddComponent<TerrainCollider>()->SetHeights(heights, res, res, size.x, size.z);
    auto* terrain = go->AddComponent<Terrain>();
    terrain->SetSharedMaterial(Material::Create(ctx.Colour("color", {0.92f, 0.95f, 1.0f, 1}), ctx.name()));
    const int tile = ctx.Int("tileSize", Terrain::kDefaultTileQuads);
    // By default a tile keeps its full grid while the viewer is within one tile's width of it.
    const float cell = std::max(size.x, size.z) / static_cast<float>(res - 1);
    terrain->SetLodDistance(ctx.Float("lodDistance", cell * static_cast<float>(tile)));
    terrain->SetHeights(std::move(heights), res, res, {size.x, size.z}, tile);
    return go;
}

// Textured surfaces of one look share one material, so that a forest's trunks, crowns and snow
// caps are three instanced batches instead of three draw calls a tree. Game code that changes one
// object's look goes through Renderer::material(), which copies.
std::shared_ptr<Material> SharedLook(const Material& base, const std::shared_ptr<Texture>& texture, float repeat) {
    static std::map<std::tuple<std::string, float, float, float, float, float, float, float>, std::weak_ptr<Material>> looks;
    const Color c = base.color(), e = base.emissionColor();
    auto key = std::make_tuple(texture->name(), repeat, c.r, c.g, c.b, e.r, e.g, e.b);
    if (auto kept = looks[key].lock(); kept && kept->mainTexture() == texture) return kept;
    auto made = base.Clone();
    made->SetMainTexture(texture);
    made->SetFloat(Material::kMainTexRepeat, repeat);
    looks[key] = made;
    return made;
}

// "texture": a texture name (content/textures/NAME.png or one registered in code) for the object's
// material, with "textureRepeat" the metres one copy covers (0 or absent: stretched once over the
// uvs). An unknown name leaves the plain colour, with one line naming the scene and the object.
void ReadTexture(GameObject* go, const Json& value, PrefabContext& ctx) {
    std::shared_ptr<Material> material;
    if (auto* terrain = go->GetComponent<Terrain>()) {
        material = terrain->sharedMaterial();
    } else if (auto* renderer = go->GetComponent<MeshRenderer>()) {
        material = renderer->sharedMaterial();
    }
    const std::string where = SceneManager::GetActiveScene().name + ": texture of " + go->name;
    if (!material) {
        Log::Warning("[RenderPrefabs] " + where + " has nothing drawn to put it on");
        return;
    }
    const std::string name = value.IsString() ? value.AsString() : std::string();
    auto texture = name.empty() ? nullptr : Texture::Find(name);
    if (!texture) {
        Log::Warning("[RenderPrefabs] " + where + " is unknown (\"" + name + "\"); drawn in its plain colour");
        return;
    }
    const float repeat = std::max(0.0f, ctx.Float("textureRepeat", 0.0f));
    if (auto* renderer = go->GetComponent<MeshRenderer>(); renderer && !go->GetComponent<Terrain>()) {
        renderer->SetSharedMaterial(SharedLook(*material, texture, repeat));
        return;
    }
    material->SetMainTexture(std::move(texture));
    material->SetFloat(Material::kMainTexRepeat, repeat);
}

GameObject* BuildRenderSettings(PrefabContext& ctx) {
    if (ctx.Has("ambient")) RenderSettings::SetAmbientLight(ctx.Colour("ambient", Color::gray()));
    if (ctx.Has("sky")) RenderSettings::SetSkyColor(ctx.Colour("sky", Color::white()));
    if (ctx.Has("horizon")) RenderSettings::SetSkyHorizonColor(ctx.Colour("horizon", Color::white()));
    if (ctx.Has("fogColor")) RenderSettings::SetFogColor(ctx.Colour("fogColor", Color::gray()));
    if (ctx.Has("fog")) RenderSettings::SetFog(ctx.Bool("fog", false));
    std::string mode = ctx.String("fogMode", "");
    if (mode == "Linear") RenderSettings::SetFogMode(FogMode::Linear);
    if (mode == "Exponential") RenderSettings::SetFogMode(FogMode::Exponential);
    if (mode == "ExponentialSquared") RenderSettings::SetFogMode(FogMode::ExponentialSquared);
    if (ctx.Has("fogDensity")) RenderSettings::SetFogDensity(ctx.Float("fogDensity", 0.01f));
    if (ctx.Has("fogStart")) RenderSettings::SetFogStartDistance(ctx.Float("fogStart", 0));
    if (ctx.Has("fogEnd")) RenderSettings::SetFogEndDistance(ctx.Float("fogEnd", 300));
    return GameObject::Create(ctx.name(), ctx.world());
}

}  // namespace

void RegisterRenderPrefabs() {
    PrefabRegistry::Register("Camera", BuildCamera);
    PrefabRegistry::Register("Light", BuildLight);
    PrefabRegistry::Register("Primitive", BuildPrimitive);
    PrefabRegistry::Register("Terrain", BuildTerrain);
    PrefabRegistry::Register("RenderSettings", BuildRenderSettings);
    PrefabRegistry::AddValueReader("texture", ReadTexture);
}

}  // namespace engine
