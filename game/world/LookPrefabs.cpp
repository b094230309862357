/*
 * Builds objects of the world's look from scene data and registers their builders by name. A
 * camera's effects are added in two steps: BuildCameraEffects makes an object and asks for the
 * camera by path, then AddEffect puts each listed component on that camera and hands it its
 * values. Water and decals are primitives given a material of their own, and water also gets its
 * texture frames. Bad data in the effects is logged and passed over, so one wrong entry does not
 * stop the others.
 */
#include "game/world/LookPrefabs.h"

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/world/ChromaticAberrationMobile.h"
#include "game/world/DecalSpawner.h"
#include "game/world/MobileBloom.h"
#include "game/world/MobileSSAO.h"
#include "game/world/MobileTextureVignette.h"
#include "game/world/ScreenFilters.h"
#include "game/world/SimplePostProcessBuiltIn.h"
#include "game/world/SkyboxSunControllerV2.h"
#include "game/world/WaterAnim2.h"

using engine::Color;
using engine::GameObject;
using engine::Json;

namespace {

void Warn(const std::string& scene, const std::string& message) {
    engine::Log::Warning("[CameraEffects] " + scene + ": " + message);
}

// A sky material from the scene: its colours ("#RRGGBB") and its two heights by property name.
std::shared_ptr<engine::Material> SkyMaterial(const Json& values, const std::string& where) {
    auto m = std::make_shared<engine::Material>();
    m->name = "Sky";
    m->SetUnlit(true);
    if (!values.IsObject()) {
        Warn(where, "skyboxMaterial is not an object of sky properties");
        return m;
    }
    // The type of a value decides the kind of property: a number becomes a float, and a string
    // that parses as a colour becomes a colour. Anything else is logged, and the loop goes on.
    for (const auto& [name, value] : values.Items()) {
        Color c;
        if (value.IsNumber()) m->SetFloat(name, value.AsFloat());
        else if (value.IsString() && Color::TryParseHtml(value.AsString(), c)) m->SetColor(name, c);
        else Warn(where, "skyboxMaterial." + name + " is neither a number nor a colour");
    }
    return m;
}

// Copies the scene's values onto the controller through three tables that pair a field name with
// the address of its member. A key that is absent, or has the wrong type, leaves the member as it
// was. To make another member settable, add a row to the table of its type; the loops below need
// no change.
void ConfigureSky(SkyboxSunControllerV2& sky, const Json& v, const std::string& where) {
    const std::vector<std::pair<const char*, bool*>> flags = {
        {"syncAsGlobalSkybox", &sky.syncAsGlobalSkybox},
        {"syncSunColor", &sky.syncSunColor},
        {"syncSunIntensity", &sky.syncSunIntensity},
        {"syncFogColor", &sky.syncFogColor},
        {"syncDirectionalLightColorByTime", &sky.syncDirectionalLightColorByTime},
        {"useSkyboxColorsForLight", &sky.useSkyboxColorsForLight},
        {"syncDirectionalLightIntensityByTime", &sky.syncDirectionalLightIntensityByTime},
        {"syncAmbientColor", &sky.syncAmbientColor},
    };
    const std::vector<std::pair<const char*, float*>> numbers = {
        {"sunColorMultiplier", &sky.sunColorMultiplier},
        {"starsIntensityMultiplier", &sky.starsIntensityMultiplier},
        {"fogColorMultiplier", &sky.fogColorMultiplier},
        {"fogNightInfluence", &sky.fogNightInfluence},
        {"fogSunsetInfluence", &sky.fogSunsetInfluence},
        {"directionalColorMultiplier", &sky.directionalColorMultiplier},
        {"directionalNightInfluence", &sky.directionalNightInfluence},
        {"directionalSunsetInfluence", &sky.directionalSunsetInfluence},
        {"dayLightIntensity", &sky.dayLightIntensity},
        {"sunsetLightIntensity", &sky.sunsetLightIntensity},
        {"nightLightIntensity", &sky.nightLightIntensity},
        {"ambientColorMultiplier", &sky.ambientColorMultiplier},
        {"ambientNightInfluence", &sky.ambientNightInfluence},
        {"ambientSunsetInfluence", &sky.ambientSunsetInfluence},
    };
    const std::vector<std::pair<const char*, Color*>> colours = {
        {"dayLightColor", &sky.dayLightColor},           {"sunsetLightColor", &sky.sunsetLightColor},
        {"nightLightColor", &sky.nightLightColor},       {"dayAmbientColor", &sky.dayAmbientColor},
        {"sunsetAmbientColor", &sky.sunsetAmbientColor}, {"nightAmbientColor", &sky.nightAmbientColor},
    };
    for (const auto& [field, into] : flags)
        if (const Json* f = v.Find(field)) {
            if (f->IsBool()) *into = f->AsBool();
            else Warn(where, std::string("SkyboxSunControllerV2.") + field + " is not true or false");
        }
    for (const auto& [field, into] : numbers)
        if (const Json* f = v.Find(field)) {
            if (f->IsNumber()) *into = f->AsFloat();
            else Warn(where, std::string("SkyboxSunControllerV2.") + field + " is not a number");
        }
    for (const auto& [field, into] : colours)
        if (const Json* f = v.Find(field)) {
            // Parsed into a local first, so a string that fails to parse cannot disturb the colour
            // already set.
            Color c;
            if (f->IsString() && Color::TryParseHtml(f->AsString(), c)) *into = c;
            else Warn(where, std::string("SkyboxSunControllerV2.") + field + " is not a colour");
        }
    // Whenever the key is present the material is replaced, even by one with no properties set if
    // the value is not an object.
    if (const Json* m = v.Find("skyboxMaterial")) sky.skyboxMaterial = SkyMaterial(*m, where);
    // Read once the whole scene stands (the effects are added then), so the sun is found by path.
    if (const Json* s = v.Find("sun"); s && s->IsString()) {
        // Both a path that finds nothing and an object without a Light end in the same warning,
        // and sky.sun keeps its earlier value.
        GameObject* go = sky.gameObject()->world().FindByPath(s->AsString());
        auto* light = go ? go->GetComponent<engine::Light>() : nullptr;
        if (light) sky.sun = light;
        else Warn(where, "SkyboxSunControllerV2.sun finds no light at " + s->AsString());
    }
}

// One entry of "effects": {"type": component name, its values...}. An unknown type is logged
// and skipped; the rest still go on.
void AddEffect(GameObject& camera, const Json& entry, const std::string& where) {
    // An entry that is not an object is handled like one without a type.
    const Json* type = entry.IsObject() ? entry.Find("type") : nullptr;
    if (!type || !type->IsString()) {
        Warn(where, "an effect without a \"type\" is skipped");
        return;
    }
    const std::string& name = type->AsString();
    // The sky controller takes its values through ConfigureSky and not through
    // CameraEffect::Configure, so it leaves before the shared path below.
    if (name == "SkyboxSunControllerV2") {
        // Added during the scene's build: it wakes with everything else, after being configured.
        ConfigureSky(*camera.AddComponent<SkyboxSunControllerV2>(), entry, where);
        return;
    }
    // Names not matched in this chain go on to AddScreenFilter. A null after that means nobody
    // knew the name, and no component is configured.
    CameraEffect* effect = nullptr;
    if (name == "MobileBloom") effect = camera.AddComponent<MobileBloom>();
    else if (name == "ChromaticAberrationMobile") effect = camera.AddComponent<ChromaticAberrationMobile>();
    else if (name == "MobileSSAO") effect = camera.AddComponent<MobileSSAO>();
    else if (name == "MobileTextureVignette") effect = camera.AddComponent<MobileTextureVignette>();
    else if (name == "SimplePostProcessBuiltIn") effect = camera.AddComponent<SimplePostProcessBuiltIn>();
    else effect = AddScreenFilter(camera, name);
    if (!effect) {
        Warn(where, "no effect called " + name);
        return;
    }
    // The whole entry is passed on, "type" included, and the effect reads its own keys from it.
    effect->Configure(entry);
}

// values: "camera" (the camera object's path), "effects" (in drawing order; see AddEffect).
GameObject* BuildCameraEffects(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    // A missing or malformed list still gives back the created object, only without touching a
    // camera.
    const Json* effects = ctx.Find("effects");
    if (!effects || !effects->IsArray()) {
        Warn(ctx.name(), "no \"effects\" list");
        return go;
    }
    // The callback holds copies of the list and the name, so it does not rely on ctx or the
    // effects pointer still being there when the camera is resolved.
    ctx.ResolvePath(
        ctx.String("camera"),
        [list = *effects, where = ctx.name()](GameObject* camera) {
            // With no camera there is nothing to put the effects on, so the list is dropped.
            if (!camera) return;
            for (const Json& entry : list.Elements()) AddEffect(*camera, entry, where);
        },
        "camera of CameraEffects");
    return go;
}

// Looks the textures up by name, keeping their order. Entries that are not strings and names that
// find no texture are left out, so the result can be shorter than the list: three names with one
// unknown give two frames. A null or a non-list gives an empty result.
std::vector<std::shared_ptr<engine::Texture>> Textures(const Json* names) {
    std::vector<std::shared_ptr<engine::Texture>> out;
    if (!names || !names->IsArray()) return out;
    for (const Json& n : names->Elements())
        if (n.IsString())
            if (auto t = engine::Texture::Find(n.AsString())) out.push_back(t);
    return out;
}

// values: "size" (metres a side, 10), "shape" ("Plane", or "Disc": a round pool "size" across and
// 8 mm deep, centred on the object, as the water of a hole cut in ice), "color", "textures"
// (texture names, the generated "water_0" to "water_3" when not given) and "normalTextures",
// "normalMapOn", "fps" (8).
GameObject* BuildWater(engine::PrefabContext& ctx) {
    // Only the exact word "Disc" gives the round pool; any other shape falls back to the plane.
    const bool disc = ctx.String("shape", "Plane") == "Disc";
    GameObject* go =
        engine::CreatePrimitive(disc ? engine::PrimitiveType::Cylinder : engine::PrimitiveType::Plane, ctx.name());
    const float size = ctx.Float("size", 10.0f);
    // The two primitives differ in their unscaled size. The cylinder is 1 across and 2 high, so
    // size 3 gives a pool 3 m wide and 2 * 0.004 = 0.008 m deep. The plane is 10 a side, hence the
    // division: size 25 becomes a scale of 2.5.
    if (disc)
        go->transform()->SetLocalScale({size, 0.004f, size});
    else
        go->transform()->SetLocalScale({size / 10.0f, 1, size / 10.0f});
    auto material = engine::Material::Create(ctx.Colour("color", Color(0.55f, 0.7f, 0.8f, 1)), "Water");
    material->SetFloat("_Glossiness", 0.8f);
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    auto* water = go->AddComponent<WaterAnim2>();
    // A named local, because its address is passed on below and must stay valid while Textures
    // reads it. The defaults stand in only when the key is absent; a "textures" value that is not
    // a list gives no frames at all.
    const Json frames = Json::Array({"water_0", "water_1", "water_2", "water_3"});
    water->Textures = Textures(ctx.Has("textures") ? ctx.Find("textures") : &frames);
    // Has no default set: without the key, Find's result goes to Textures and the list stays
    // empty.
    water->NormalTextures = Textures(ctx.Find("normalTextures"));
    water->NormalMapOn = ctx.Bool("normalMapOn", false);
    // The component's own value serves as the fallback, so the default is kept in one place.
    water->fps = ctx.Int("fps", water->fps);
    return go;
}

// A dark mark a few centimetres across before scaling, lying on its surface.
GameObject* BuildDecal(engine::PrefabContext& ctx) {
    // The only builder here that supplies a name when the context has none.
    GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Quad, ctx.name().empty() ? "Decal" : ctx.name());
    auto material = engine::Material::Create(ctx.Colour("color", Color(0.12f, 0.1f, 0.09f, 1)), "Decal");
    go->GetComponent<engine::MeshRenderer>()->SetSharedMaterial(material);
    return go;
}

// values: "decalPrefab" ("Decal"), "decalSize" (0.5), "maxDecals" (64).
GameObject* BuildDecalSpawner(engine::PrefabContext& ctx) {
    auto* go = GameObject::Create(ctx.name(), ctx.world());
    auto* spawner = go->AddComponent<DecalSpawner>();
    // Kept as a name, not an object. The fallback is the key under which RegisterLookPrefabs
    // registers BuildDecal, so the two strings must change together.
    spawner->decalPrefab = ctx.String("decalPrefab", "Decal");
    // As with the water's fps, size and limit fall back to what the component starts with.
    spawner->decalSize = ctx.Float("decalSize", spawner->decalSize);
    spawner->maxDecals = ctx.Int("maxDecals", spawner->maxDecals);
    return go;
}

}  // namespace

// The strings are the keys that scene data uses to ask for these prefabs, so renaming one breaks
// the scenes that name it.
void RegisterLookPrefabs() {
    engine::PrefabRegistry::Register("CameraEffects", BuildCameraEffects);
    engine::PrefabRegistry::Register("Water", BuildWater);
    engine::PrefabRegistry::Register("Decal", BuildDecal);
    engine::PrefabRegistry::Register("DecalSpawner", BuildDecalSpawner);
}
