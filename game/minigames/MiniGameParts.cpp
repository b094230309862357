/*
 * Makes the scene parts a mini game's close-up shares and reads its item list from the prefab's
 * values. The camera and light builders both go through MiniGameEmpty, so their positions are
 * local to the game's root. The builders return bare pointers to components on objects placed in
 * the scene, and the caller passes these on to its game. Missing textures, controllers and items
 * do not stop a build: the part is left plainer or the entry is left out.
 */
#include "game/minigames/MiniGameParts.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/VirtualCamera.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/ItemsContent.h"

using engine::GameObject;
using engine::Vector3;

GameObject* MiniGameEmpty(const std::string& name, GameObject* parent, Vector3 at, Vector3 euler) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(at);
    // The pose is set after the parent and in local terms, so `at` and `euler` are measured from
    // the parent.
    go->transform()->SetLocalEulerAngles(euler);
    return go;
}

std::shared_ptr<engine::Material> MetalMaterial(engine::Color colour, const std::string& name, float repeat) {
    auto material = engine::Material::Create(colour, name);
    if (auto texture = engine::Texture::Find("metal")) {
        material->SetMainTexture(texture);
        material->SetFloat(engine::Material::kMainTexRepeat, repeat);
    }
    return material;
}

engine::VirtualCamera* CloseUpCamera(GameObject* root, Vector3 at, Vector3 euler, float fov, float nearClip) {
    GameObject* go = MiniGameEmpty("CloseUpCamera", root, at, euler);
    auto* camera = go->AddComponent<engine::VirtualCamera>();
    camera->SetPriority(CloseUpPriority);
    camera->lens().fieldOfView = fov;
    camera->lens().nearClipPlane = nearClip;
    return camera;
}

engine::Animator* CloseUpLight(GameObject* root, Vector3 at, engine::Color colour, float range,
                               const std::string& logTag) {
    GameObject* go = MiniGameEmpty("CloseUpLight", root, at);
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(colour);
    light->SetIntensity(0.0f);
    light->SetRange(range);
    auto* animator = root->AddComponent<engine::Animator>();
    std::string error;
    // A failed load still returns the animator, only without a controller, so callers get a
    // pointer either way. The light was set to zero intensity above and then has no animation to
    // raise it.
    if (auto controller = engine::AnimatorController::Load("CloseUpLight", &error))
        animator->SetController(controller);
    else
        engine::Log::Warning(logTag + " " + root->name + ": " + error);
    return animator;
}

MiniGameItemNeeds ReadItemNeeds(engine::PrefabContext& ctx, const std::string& logTag) {
    MiniGameItemNeeds needs;
    const engine::Json* list = ctx.Find("items");
    // A missing or non-array "items" gives empty needs without a warning.
    if (!list || !list->IsArray()) return needs;
    for (const engine::Json& entry : list->Elements()) {
        const engine::Json* itemName = entry.IsObject() ? entry.Find("item") : nullptr;
        const std::string name = itemName && itemName->IsString() ? itemName->AsString() : std::string();
        const Item* item = ItemsContent::Game().Find(name);
        if (!item) {
            engine::Log::Warning(logTag + " '" + ctx.name() + "' needs an unknown item \"" + engine::EchoValue(name) +
                                 "\"; the entry is skipped");
            continue;
        }
        needs.Items.push_back(item);
        const engine::Json* count = entry.Find("count");
        // Items and Counts grow together, after the unknown names are skipped, so one index serves
        // both. A count of 2.9 is cut to 2, a count that is no number reads 1, and zero or less is
        // kept as given.
        needs.Counts.push_back(count && count->IsNumber() ? static_cast<int>(count->AsDouble()) : 1);
    }
    return needs;
}
