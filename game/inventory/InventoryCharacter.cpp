/*
 * Shows a small figure of the player beside the inventory, holding the active item and wearing the
 * current clothes and bag. BuildInventoryCharacter assembles the model, its held objects and cloth
 * pieces, then hands them over through SetParts. From then on events drive it: opening and closing
 * the inventory toggle the model, and item, clothes, purchase and load events switch its pieces.
 * Hand changes are skipped while the figure is hidden, since Show reads the held item afresh,
 * whereas clothes and bag are updated at any time.
 */
#include "game/inventory/InventoryCharacter.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/PrefabRegistry.h"
#include "engine/storage/Settings.h"
#include "engine/ui/RectTransform.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/Tool.h"
#include "game/inventory/Weapon.h"
#include "game/monetisation/InAppData.h"
#include "game/monetisation/KelvaroIapRewardHandler.h"
#include "game/player/PlayerManager.h"
#include "game/progression/ContextTutorialPanel.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveData.h"
#include "game/shell/save/SaveSystem.h"

namespace {

// An empty reference is skipped, so callers can pass parts that were never built.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = object.Get()) go->SetActive(active);
}

// The purchase record's flag at `index`, false when the record is shorter.
bool Bought(const std::vector<bool>& offers, std::size_t index) { return index < offers.size() && offers[index]; }

}  // namespace

// Array positions carry meaning: tools and weapons are looked up by their enum value, clothes by
// slot and layer. Nothing is shown or hidden here; the builder has already set the starting
// visibility.
void InventoryCharacter::SetParts(const Parts& parts) {
    _model = parts.model;
    _zone = parts.zone;
    _camera = parts.camera;
    _inventory = parts.inventory;
    _animator = parts.animator;
    for (std::size_t i = 0; i < _tools.size(); ++i) _tools[i] = parts.tools[i];
    for (std::size_t i = 0; i < _weapons.size(); ++i) _weapons[i] = parts.weapons[i];
    for (std::size_t i = 0; i < _clothMeshes.size(); ++i) {
        _clothMeshes[i].assign(parts.clothes[i].pieces.begin(), parts.clothes[i].pieces.end());
        _clothes[i] = parts.clothes[i].cloth;
    }
    _defaultBag = parts.defaultBag;
    _weightOfferBag = parts.weightOfferBag;
}

// ----- subscriptions -----------------------------------------------------------------------------

void InventoryCharacter::OnEnable() { Subscribe(true); }
void InventoryCharacter::OnDisable() { Subscribe(false); }

// One list serves both directions, so a handler added here is also released on disable.
void InventoryCharacter::Subscribe(bool on) {
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(InventoryCharacter::Show));
    BindEvent(on, ContextTutorialPanel::OnShowInventoryStage, this, ENGINE_METHOD(InventoryCharacter::OnShowInventoryStage));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(InventoryCharacter::Hide));
    BindEvent(on, InventoryManager::OnGettingTool, this, ENGINE_METHOD(InventoryCharacter::OnGettingTool));
    BindEvent(on, InventoryManager::OnGettingWeapon, this, ENGINE_METHOD(InventoryCharacter::OnGettingWeapon));
    BindEvent(on, InventoryManager::OnClearActiveSlot, this, ENGINE_METHOD(InventoryCharacter::OnClearActiveSlot));
    BindEvent(on, ClothesHandler::OnClothesChanged, this, ENGINE_METHOD(InventoryCharacter::UpdateClothes));
    BindEvent(on, KelvaroIapRewardHandler::OnPermanentWeightBonus, this,
              ENGINE_METHOD(InventoryCharacter::OnPermanentWeightBonus));
    BindEvent(on, KelvaroIapRewardHandler::OnFirstOfferPermanentWeightBonus, this,
              ENGINE_METHOD(InventoryCharacter::OnPermanentWeightBonus));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(InventoryCharacter::OnLoadSave));
}

// ----- showing -----------------------------------------------------------------------------------

void InventoryCharacter::Show() {
    // While the tutorial flag is set, opening the inventory leaves the figure as it is; Hide
    // clears the flag.
    if (_isContextTutorial) return;
    // Must be set before the calls below, because OnGettingTool and OnGettingWeapon return at once
    // while the figure is inactive.
    _isActive = true;
    PlaceAtZone();
    SetActive(_model, true);
    const PlayerManager* player = PlayerManager::Instance();
    const InventoryManager* inventory = _inventory.Get();
    // The inventory is asked only when there is no player at all; a player with empty hands gives
    // null and the neutral pose.
    const Item* held = player ? player->ActiveItem() : inventory ? inventory->ActiveItem() : nullptr;
    if (!held) {
        SetPose(nullptr);
    } else if (held->ItemType == ItemFilterType::Instrument && held->GetTool()) {
        OnGettingTool(held->GetTool()->ToolType);
    } else if (held->ItemType == ItemFilterType::Weapon && held->GetWeapon()) {
        OnGettingWeapon(held->GetWeapon());
    }
}

// The held object needs no switching off of its own: it hangs under the model and disappears with
// it.
void InventoryCharacter::Hide() {
    _isContextTutorial = false;
    _isActive = false;
    SetActive(_model, false);
}

void InventoryCharacter::PlaceAtZone() {
    engine::GameObject* model = _model.Get();
    const engine::Transform* zone = _zone.Get();
    const engine::Camera* camera = _camera.Get();
    if (!model || !zone || !camera) return;
    // The zone is a widget: its place is in screen pixels. The figure takes the zone's middle
    // across at its own depth; its height and depth stay as built.
    const auto* rect = dynamic_cast<const engine::RectTransform*>(zone);
    // A plain transform has no screen rectangle, so its position's x is taken as the pixel
    // coordinate.
    const float x = rect ? rect->screenRect().center().x : zone->position().x;
    engine::Transform* figure = model->transform();
    engine::Vector3 local = figure->localPosition();
    const engine::Transform* parent = figure->parent();
    const engine::Vector3 depth = parent ? parent->TransformPoint(local) : local;
    // Distance along the camera's view axis, not the straight line to the figure, because that is
    // the depth ScreenToWorldPoint is given. A figure 0.6 ahead and 0.41 to the side still yields
    // 0.6.
    const float distance = engine::Vector3::Dot(depth - camera->transform()->position(), camera->transform()->forward());
    // The pixel height of 0 is arbitrary, as just the x of the converted point is used.
    const engine::Vector3 atZone = camera->ScreenToWorldPoint({x, 0.0f, distance});
    // The point goes back into the parent's space before its x is taken, since the figure is
    // placed by local position.
    local.x = (parent ? parent->InverseTransformPoint(atZone) : atZone).x;
    figure->SetLocalPosition(local);
}

// ----- the hand ----------------------------------------------------------------------------------

void InventoryCharacter::OnGettingTool(ToolTypes tool) {
    if (!_isActive) return;
    const auto index = static_cast<std::size_t>(tool);
    // A negative enum value turns into a huge index in the cast, so this one check covers both
    // ends of the range.
    if (index >= _tools.size()) return;
    ShowHeldObject(_tools[index].Get(), PoseStates[index]);
}

void InventoryCharacter::OnGettingWeapon(const Weapon* weapon) {
    if (!_isActive || !weapon) return;
    const auto index = static_cast<std::size_t>(weapon->WeaponType);
    // Guards the weapon array and the pose list together: weapon value 1 reads _weapons[1] and
    // PoseStates[4].
    if (index >= _weapons.size()) return;
    // The weapon poses follow the three tool poses in the list.
    ShowHeldObject(_weapons[index].Get(), PoseStates[3 + index]);
}

// The old object goes off before the new one comes on, so choosing the same object again still
// ends with it visible. With an empty object the hand stays bare but the pose is set.
void InventoryCharacter::ShowHeldObject(engine::GameObject* object, const char* pose) {
    SetActive(_activeObject, false);
    _activeObject = object;
    SetActive(_activeObject, true);
    SetPose(pose);
}

// The object is dropped even while the figure is hidden, otherwise it would reappear in the hand
// at the next opening. The pose can wait, as Show clears it when nothing is held.
void InventoryCharacter::OnClearActiveSlot() {
    SetActive(_activeObject, false);
    _activeObject = nullptr;
    if (_isActive) SetPose(nullptr);
}

void InventoryCharacter::SetPose(const char* pose) {
    engine::Animator* animator = _animator.Get();
    if (!animator) return;
    // Every flag is written, so the previous pose is cleared in the same pass; a null pose clears
    // them all. Names are compared by text, not by pointer.
    for (const char* state : PoseStates) animator->SetBool(state, pose && std::strcmp(state, pose) == 0);
}

// ----- clothes and bag ---------------------------------------------------------------------------

void InventoryCharacter::UpdateClothes(const ClothesHandler::Clothes& clothes) {
    // Visibility is worked out anew for every entry, so clothes taken off are hidden without
    // remembering what was worn before.
    for (std::size_t slot = 0; slot < clothes.size(); ++slot) {
        // A missing slot and an empty one both count as wearing nothing.
        const Item* worn = clothes[slot] && !clothes[slot]->IsEmpty() ? clothes[slot]->Item() : nullptr;
        for (std::size_t level = 0; level < ClothesLayersCount; ++level) {
            // Entries are grouped by slot, one per layer: slot 0 fills the first
            // ClothesLayersCount entries and slot 1 starts right after them. The clothes table in
            // the settings must keep this order.
            const std::size_t entry = slot * ClothesLayersCount + level;
            // The check on worn matters: an entry without a cloth holds null, which would
            // otherwise match a bare slot and show its pieces. The match is by item pointer, not
            // by name.
            const bool shown = worn && _clothes[entry] == worn;
            for (const auto& piece : _clothMeshes[entry]) SetActive(piece, shown);
        }
    }
}

// The amount is ignored, so both bonus events and the load can share this handler, and repeated
// calls change nothing more.
void InventoryCharacter::OnPermanentWeightBonus(float) {
    SetActive(_defaultBag, false);
    SetActive(_weightOfferBag, true);
}

// Brings the bag in line with purchases made earlier. A save without a purchase record is skipped,
// and Bought treats a record with fewer than two entries as not bought.
void InventoryCharacter::OnLoadSave(SaveData& data) {
    // The second entry of each purchase record is the permanent weight offer.
    if (data.IAP && (Bought(data.IAP->SpecialOffers.BuyingOffers, 1) || Bought(data.IAP->StarterOffers.BuyingOffers, 1)))
        OnPermanentWeightBonus(0.0f);
}

// ----- the prefab --------------------------------------------------------------------------------

InventoryCharacterSettings InventoryCharacterSettings::Load() {
    InventoryCharacterSettings settings;
    engine::LoadSettings(settings, "InventoryCharacter");
    return settings;
}

namespace {

// Reaches just the children present at the call, so whatever is attached later keeps its own
// layer.
void SetLayerRecursively(engine::Transform* t, int layer) {
    t->gameObject()->SetLayer(layer);
    for (int i = 0; i < t->childCount(); ++i) SetLayerRecursively(t->GetChild(i), layer);
}

// The screen's camera sees the figure under the scene's own light, which is all but gone at
// night: each piece glows with most of its own colour and takes the light on the rest, so the
// figure reads alike at any hour and the sun only adds some shading.
void GlowInOwnColour(engine::Transform* t, float glowShare, float litShare) {
    if (auto* renderer = t->gameObject()->GetComponent<engine::MeshRenderer>()) {
        const std::shared_ptr<engine::Material> material = renderer->material();
        // Both colours are read before either is written, because the glow must come from the
        // undimmed colour. With shares 0.8 and 0.35, a channel of 0.5 glows at 0.4 and keeps 0.175
        // for the light.
        const engine::Color own = material->color(), glow = material->emissionColor();
        // The larger value wins, so a piece that already glows more strongly is not dimmed.
        material->SetEmissionColor(engine::Color(std::max(glow.r, own.r * glowShare), std::max(glow.g, own.g * glowShare),
                                                 std::max(glow.b, own.b * glowShare), 1.0f));
        material->SetColor(engine::Color(own.r * litShare, own.g * litShare, own.b * litShare, own.a));
    }
    for (int i = 0; i < t->childCount(); ++i) GlowInOwnColour(t->GetChild(i), glowShare, litShare);
}

// Gathers every match in the tree, the root included, since one cloth may consist of several
// pieces of the same name on different limbs.
void Collect(engine::Transform* t, std::string_view name, std::vector<engine::GameObject*>& out) {
    if (t->gameObject()->name == name) out.push_back(t->gameObject());
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i), name, out);
}

engine::GameObject* Find(engine::GameObject* root, const char* path) {
    engine::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

}  // namespace

// Returns null when the model cannot be built; other absent parts are tolerated and stay empty.
// The figure is left hidden until Show.
InventoryCharacter* BuildInventoryCharacter(engine::Camera& camera, engine::Transform* zone, InventoryManager* inventory) {
    engine::GameObject* owner = camera.gameObject();
    // A figure 1.75 m tall at 0.14 of its size, 0.6 m in front of the camera: as tall as the
    // character panel's figure area at the screen's reference size, its feet at the area's foot,
    // turned a little so the bag on its back shows.
    engine::GameObject* model =
        engine::Instantiate("Model", owner->transform(),
                            engine::Json::Object({{"model", "InventoryCharacter"}, {"controller", "InventoryCharacter"}}),
                            "InventoryCharacterModel");
    if (!model) {
        engine::Log::Warning("[InventoryCharacter] the figure's model did not build");
        return nullptr;
    }
    // The x is a starting value: PlaceAtZone replaces it at each Show when zone and camera are
    // present, while height and depth stay as set here.
    model->transform()->SetLocalPosition({-0.41f, -0.05f, 0.6f});
    model->transform()->SetLocalEulerAngles({0.0f, 150.0f, 0.0f});
    model->transform()->SetLocalScale(engine::Vector3(0.14f, 0.14f, 0.14f));

    InventoryCharacter::Parts parts;
    parts.model = model;
    parts.zone = zone;
    parts.camera = &camera;
    parts.inventory = inventory;
    parts.animator = model->GetComponent<engine::Animator>();
    // What the figure holds is the first-person hands' own models, in its right fist.
    engine::GameObject* grip = Find(model, "RightArm/Grip");
    // Without a grip in the model, held objects hang from the model's root.
    engine::Transform* fist = grip ? grip->transform() : model->transform();
    // The order of both name lists must follow the enum values, because the position here becomes
    // the index used by OnGettingTool and OnGettingWeapon.
    static constexpr std::array<const char*, 3> toolNames = {"Axe", "Pickaxe", "Torch"};
    static constexpr std::array<const char*, 6> weaponNames = {"Knife", "Bow", "Pistol", "Rifle", "Shotgun", "CompoundBow"};
    auto held = [fist](const char* name) {
        engine::GameObject* object =
            engine::Instantiate("Model", fist, engine::Json::Object({{"model", std::string("Hands") + name}}), name);
        // Each object starts hidden and ShowHeldObject reveals one at a time. A model that fails
        // to build leaves a null entry, for which just the pose changes.
        if (object) object->SetActive(false);
        return object;
    };
    for (std::size_t i = 0; i < toolNames.size(); ++i) parts.tools[i] = held(toolNames[i]);
    for (std::size_t i = 0; i < weaponNames.size(); ++i) parts.weapons[i] = held(weaponNames[i]);

    const InventoryCharacterSettings settings = InventoryCharacterSettings::Load();
    if (settings.Clothes.size() != static_cast<std::size_t>(InventoryCharacter::ClothEntries))
        engine::Log::Warning("[InventoryCharacter] the clothes table has " + std::to_string(settings.Clothes.size()) +
                             " entries instead of " + std::to_string(InventoryCharacter::ClothEntries));
    // A table of the wrong length has been warned about by now; the loop stops at the shorter of
    // the two, and remaining entries stay empty.
    for (std::size_t i = 0; i < parts.clothes.size() && i < settings.Clothes.size(); ++i) {
        const std::string& name = settings.Clothes[i];
        // An empty name still occupies its place, so the entries after it keep their slot and
        // layer.
        if (name.empty()) continue;
        parts.clothes[i].cloth = ItemsContent::Game().Find(name);
        if (!parts.clothes[i].cloth) engine::Log::Warning("[InventoryCharacter] no cloth named '" + name + "'");
        // Pieces are collected even when the item was not found, so that they get hidden below
        // instead of staying visible on the figure.
        Collect(model->transform(), "Cloth_" + name, parts.clothes[i].pieces);
        for (engine::GameObject* piece : parts.clothes[i].pieces) piece->SetActive(false);
    }
    parts.defaultBag = Find(model, "DefaultBag");
    parts.weightOfferBag = Find(model, "WeightOfferBag");
    if (parts.weightOfferBag) parts.weightOfferBag->SetActive(false);
    // This and the glow walk come after the held models are attached, so that those are covered
    // too.
    SetLayerRecursively(model->transform(), InventoryCharacter::FigureLayer);
    // Run once per build: a second pass would dim the already reduced colours again.
    GlowInOwnColour(model->transform(), 0.8f, 0.35f);
    model->SetActive(false);

    // The component sits on the camera's object, not on the model, so hiding the model does not
    // disable it and end its subscriptions.
    auto* character = owner->AddComponent<InventoryCharacter>();
    character->SetParts(parts);
    return character;
}
