/*
 * Assembles the first-person arms in code and hands them to a PlayerHandsView. BuildPlayerHands
 * loads the arm model, hangs the tools, weapons and arrow on a grip under the right arm, adds the
 * effects, torch parts and light, and prepares the sleeve materials. The pieces are gathered in
 * PlayerHandsView::Parts, where a model that could not be built is a null entry. Hiding the models
 * and setting the layer come after the pieces are attached.
 */
#include "game/player/PlayerHandsPrefab.h"

#include <array>
#include <memory>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/storage/Settings.h"
#include "game/inventory/ItemsContent.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/Torch.h"
#include "game/player/TorchView.h"

using engine::GameObject;
using engine::Vector3;

namespace {

constexpr const char* kSource = "Player";

// Writes the same kind of entry a scene would hold and lets SceneBuilder build it. Returns null
// when the build fails or the object is not found afterwards.
GameObject* BuildModel(engine::World& world, engine::Transform* parent, const std::string& name,
                       const std::string& model, const std::string& controller = {}) {
    engine::Json values = engine::Json::Object({{"model", model}});
    // The controller key is added only when there is one, so plain models carry no empty
    // controller name.
    if (!controller.empty()) values = engine::Json::Object({{"model", model}, {"controller", controller}});
    const engine::Json entry = engine::Json::Object({{"name", name}, {"prefab", "Model"}, {"values", values}});
    engine::SceneBuilder builder(world);
    if (!builder.BuildObject(entry, parent, kSource)) return nullptr;
    builder.ResolvePending();
    // Looked up by name under the parent, so siblings built this way need different names.
    engine::Transform* built = parent->Find(name);
    return built ? built->gameObject() : nullptr;
}

GameObject* Child(GameObject* parent, const std::string& name, Vector3 localPosition) {
    auto* go = GameObject::Create(name, parent->world());
    go->transform()->SetParent(parent->transform(), false);
    // Set after parenting, so the position is in the parent's space.
    go->transform()->SetLocalPosition(localPosition);
    return go;
}

// Accepts a null root, so a lookup inside an optional model needs no check by the caller.
GameObject* Find(GameObject* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

engine::Color Colour(const std::string& html, engine::Color fallback) {
    // Starts as the fallback. Text that cannot be parsed is logged and does not stop the build.
    engine::Color c = fallback;
    if (!engine::Color::TryParseHtml(html, c)) engine::Log::Warning("[HandsSleeves] bad colour '" + html + "'");
    return c;
}

// A brief bright burst at the muzzle: a few hot sparks that die within a tenth of a second.
engine::ParticleSystem* MuzzleFlash(GameObject* muzzle) {
    // A weapon model that is missing or has no muzzle simply gets no flash.
    if (!muzzle) return nullptr;
    auto* fx = muzzle->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(false);
    // Silent until PlayerHandsView::ShotSignal plays it.
    main.SetPlayOnAwake(false);
    main.SetDuration(0.05f);
    main.SetStartLifetime(0.07f);
    main.SetStartSize(0.05f);
    main.SetStartSpeed(1.5f);
    main.SetStartColor(engine::Color(1.0f, 0.85f, 0.45f, 1.0f));
    // At 400 a second over a duration of 0.05 s, one shot throws about 20 sparks.
    fx->emission().SetRateOverTime(400.0f);
    fx->shape().SetAngle(12.0f);
    return fx;
}

// The torch's flame: slow embers rising from the wrap.
engine::ParticleSystem* Flame(GameObject* flame) {
    auto* fx = flame->AddComponent<engine::ParticleSystem>();
    auto& main = fx->main();
    main.SetLoop(true);
    main.SetPlayOnAwake(true);
    main.SetStartLifetime(0.45f);
    main.SetStartSize(0.025f);
    main.SetStartSpeed(0.25f);
    main.SetStartColor(engine::Color(1.0f, 0.6f, 0.15f, 1.0f));
    main.SetMaxParticles(60);
    // With a lifetime of 0.45 s about 18 embers are alive at once, well under the cap of 60.
    fx->emission().SetRateOverTime(40.0f);
    fx->shape().SetAngle(10.0f);
    fx->shape().SetRadius(0.02f);
    return fx;
}

}  // namespace

HandsSleevesSettings HandsSleevesSettings::Load() {
    HandsSleevesSettings settings;
    engine::LoadSettings(settings, "HandsSleeves");
    return settings;
}

PlayerHandsView* BuildPlayerHands(GameObject* parent, int layer, engine::Camera* camera) {
    engine::World& world = parent->world();
    GameObject* hands = BuildModel(world, parent->transform(), "Hands", "PlayerHands", "PlayerHands");
    // An empty object stands in for a missing model, so the rest can still be attached and wired;
    // there is then no animator.
    if (!hands) hands = Child(parent, "Hands", {});
    PlayerHandsView::Parts parts;
    parts.handsAnimator = hands->GetComponent<engine::Animator>();
    parts.handsCamera = camera ? camera : parent->GetComponent<engine::Camera>();

    // What the right fist holds sits at the hand, under the arm, so it swings with it.
    GameObject* rightArm = Find(hands, "RightArm");
    GameObject* grip = Child(rightArm ? rightArm : hands, "Grip", {0.0f, 0.0f, 0.33f});
    // The order in both lists must match the values of ToolTypes and WeaponTypes, because the
    // index is later used as the enum value. Each name also gives the model: "Axe" loads
    // "HandsAxe".
    static constexpr std::array<const char*, 3> toolNames = {"Axe", "Pickaxe", "Torch"};
    static constexpr std::array<const char*, 6> weaponNames = {"Knife", "Bow", "Pistol", "Rifle", "Shotgun", "CompoundBow"};
    for (size_t i = 0; i < toolNames.size(); ++i)
        parts.tools[i] = BuildModel(world, grip->transform(), toolNames[i], std::string("Hands") + toolNames[i]);
    for (size_t i = 0; i < weaponNames.size(); ++i)
        parts.weapons[i] = BuildModel(world, grip->transform(), weaponNames[i], std::string("Hands") + weaponNames[i]);
    parts.arrowPreloadModel = BuildModel(world, grip->transform(), "PreloadedArrow", "HandsArrow");
    if (parts.arrowPreloadModel) parts.arrowPreloadModel->transform()->SetLocalPosition({0.025f, 0.0f, -0.03f});
    parts.arrowStartPoint = Child(grip, "ArrowStartPoint", {0.025f, 0.0f, 0.4f})->transform();
    parts.pistolShotFx = MuzzleFlash(Find(parts.weapons[static_cast<size_t>(WeaponTypes::Pistol)], "Muzzle"));
    parts.rifleShotFx = MuzzleFlash(Find(parts.weapons[static_cast<size_t>(WeaponTypes::Rifle)], "Muzzle"));
    parts.shotgunShotFx = MuzzleFlash(Find(parts.weapons[static_cast<size_t>(WeaponTypes::Shotgun)], "Muzzle"));

    // The torch: its burn, its flame and bar, and a warm light that reaches a few metres.
    if (GameObject* torchModel = parts.tools[static_cast<size_t>(ToolTypes::Torch)]) {
        auto* torch = torchModel->AddComponent<Torch>();
        torch->SetSettings(TorchSettings::Load());
        auto* view = torchModel->AddComponent<TorchView>();
        // The torch and its view each hold the other, so both must exist before they are linked.
        view->SetTorch(torch);
        torch->SetView(view);
        if (GameObject* flame = Find(torchModel, "Flame")) view->SetFire(Flame(flame));
        GameObject* filler = Find(torchModel, "HealthBar/Filler");
        view->SetHealthBar(Find(torchModel, "HealthBar"), filler ? filler->GetComponent<engine::MeshRenderer>() : nullptr);
    }
    // Hung on the grip and not on the torch model, so the light can still fade after the torch
    // itself has been hidden.
    GameObject* lightObject = Child(grip, "TorchLight", {0.0f, 0.35f, 0.1f});
    auto* light = lightObject->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(engine::Color(1.0f, 0.7f, 0.4f, 1.0f));
    light->SetRange(9.0f);
    // Starts dark and inactive; PlayerHandsView::LightTorch switches it on and raises the
    // intensity.
    light->SetIntensity(0.0f);
    lightObject->SetActive(false);
    parts.torchLight = light;

    // Sleeves: the arms' own colour bare, and the body cloths that have sleeves of their own.
    const HandsSleevesSettings sleeves = HandsSleevesSettings::Load();
    for (const char* path : {"RightArm/Sleeve", "LeftArm/Sleeve"})
        if (GameObject* sleeve = Find(hands, path))
            if (auto* renderer = sleeve->GetComponent<engine::MeshRenderer>()) parts.handsMesh.push_back(renderer);
    const engine::Color bare = Colour(sleeves.DefaultSleeves, engine::Color(0.36f, 0.3f, 0.24f, 1));
    // The bare sleeve must be entry 0. Shirt i in shirtClothes then uses material i + 1, so the
    // first shirt has material 1.
    parts.handsMaterial.push_back(engine::Material::Create(bare, "Sleeves"));
    for (const auto& shirt : sleeves.Shirts) {
        const Item* cloth = ItemsContent::Game().Find(shirt.Cloth);
        if (!cloth) {
            engine::Log::Warning("[HandsSleeves] no cloth named '" + shirt.Cloth + "'");
            // Skips both lists, so the shift of one between shirts and materials stays intact.
            continue;
        }
        parts.shirtClothes.push_back(cloth);
        // A shirt colour that cannot be read falls back to the bare sleeve's colour.
        parts.handsMaterial.push_back(engine::Material::Create(Colour(shirt.Sleeves, bare), "Sleeves_" + shirt.Cloth));
    }

    // Nothing is held at first; the view shows a model when it is taken.
    for (GameObject* model : parts.tools)
        if (model) model->SetActive(false);
    for (GameObject* model : parts.weapons)
        if (model) model->SetActive(false);
    if (parts.arrowPreloadModel) parts.arrowPreloadModel->SetActive(false);
    // Only children that exist now are reached, so anything attached later needs its layer set
    // separately.
    SetLayerRecursively(hands->transform(), layer);

    auto* view = hands->AddComponent<PlayerHandsView>();
    view->SetParts(parts);
    return view;
}
