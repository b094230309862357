/*
 * Runs an animal's death from the controller's OnDeath event to the signal that the body may be
 * put away. Death starts DelayedDestroy, which waits out the species' delay, has the loot made and
 * goes on through AfterLoot to SinkAndHide. For prey the dog takes, that routine polls a
 * completion flag instead, which CompleteDeferredDogLootDrop sets when the corpse is put down. The
 * flags, the saved parent and the cached renderer and collider states are shared by the routine,
 * the dog's calls and OnDisable. A completion counts only after the deferred drop has been
 * enabled.
 */
#include "game/wildlife/AnimalDeathHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "game/wildlife/WildlifeRandom.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/PrefabRegistry.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/ItemsContent.h"
#include "game/inventory/PhysicalCollectable.h"
#include "game/progression/SkillSystem.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/wildlife/AIController.h"
#include "game/wildlife/AnimalConfig.h"
#include "game/wildlife/BloodSplat.h"
#include "game/wildlife/IDeathHandler.h"

namespace {

float LootCoef() {
    const SkillSystem* skills = SkillSystem::Instance();
    // Without a live skill system the factor is 1, so loot rows keep their configured counts.
    return skills && !skills->IsDestroyed() ? skills->LootCoef() : 1.0f;
}

}  // namespace

void AnimalDeathHandler::SetController(AIController* controller) {
    const bool rebind = _bound;
    // Bind works on whatever controller is stored, so the old one must be unsubscribed before the
    // field changes and the new one subscribed after it.
    if (rebind) Bind(false);
    _aiController = controller;
    if (rebind) Bind(true);
}

AIController* AnimalDeathHandler::Controller() const { return _aiController.Get(); }

void AnimalDeathHandler::SetDeathFx(engine::ParticleSystem* fx) { _deathFx = fx; }

// Points into the species' config rather than at a copy, so it must not outlive that config.
const AIBloodSO* AnimalDeathHandler::Config() const {
    const AIController* controller = Controller();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    return config ? &config->Blood : nullptr;
}

void AnimalDeathHandler::OnEnable() { Bind(true); }

void AnimalDeathHandler::Update() {
    // Started here, not in OnEnable: a corpse put back on inside its own switching off would have
    // the routine stopped again by the rest of that switch.
    if (!_sinkWhenEnabled) return;
    _sinkWhenEnabled = false;
    // Only the ending is run, since the loot was already dropped in OnDisable; DelayedDestroy
    // would make it a second time.
    _deathRoutine = StartRoutine(AfterLoot());
}

void AnimalDeathHandler::OnDisable() {
    // A carried corpse is switched off only when the dog carrying it goes away (or is switched
    // off); one hidden for a dog that went away is the same. Either is put down with its loot
    // where it is, so it neither goes with the dog nor waits for a drop that cannot come; it
    // sinks once it is back on.
    if (IsDeferredDropPending() && (_isCarriedByDog || HasReservingDogLeft())) {
        _sinkWhenEnabled = true;
        ForceDropDeferredLootAt(transform()->position());
        // Put down out of a dying dog, the corpse is on again already.
        if (isActiveAndEnabled()) return;
    }
    // Full reset for the next use of this animal. _sinkWhenEnabled is left out on purpose: it has
    // to survive until Update runs after the next switching on.
    Bind(false);
    StopAllRoutines();
    CancelInvoke();
    _deathRoutine = {};
    _isSinking = false;
    _isCarriedByDog = false;
    _cachedOriginalParent = nullptr;
    _hasCachedOriginalParent = false;
    _isReservedByDog = false;
    _hasReservingDog = false;
    _reservingDog = nullptr;
    _useDeferredDogLootDrop = false;
    _isDeferredLootDropCompleted = false;
    RestoreVisualState();
}

void AnimalDeathHandler::Bind(bool on) {
    if (on == _bound) return;
    // Recorded even when there is no controller yet, so that a later SetController sees a bound
    // handler and subscribes the new controller itself.
    _bound = on;
    AIController* controller = Controller();
    if (!controller) return;
    if (on)
        controller->OnDeath.Subscribe(this, ENGINE_METHOD(AnimalDeathHandler::Death));
    else
        controller->OnDeath.Unsubscribe(this, ENGINE_METHOD(AnimalDeathHandler::Death));
}

void AnimalDeathHandler::Death(AIController*) {
    if (engine::ParticleSystem* fx = _deathFx.Get()) fx->Play();
    SpawnBloodSpheres();
    // A repeated death event replaces the running routine, so two of them never drop loot or sink
    // the body side by side.
    if (_deathRoutine.IsRunning()) StopRoutine(_deathRoutine);
    _deathRoutine = StartRoutine(DelayedDestroy());
}

// Each drop starts within 0.1 of the corpse on both flat axes and at the configured height. An
// amount of 0 spawns nothing.
void AnimalDeathHandler::SpawnBloodSpheres() {
    const AIBloodSO* blood = Config();
    if (!blood || blood->BloodSpherePrefab.empty()) return;
    const engine::Vector3 origin = transform()->position();
    for (int i = 0; i < blood->Amount; ++i) {
        const engine::Vector3 at = origin + engine::Vector3{WildlifeRandom().Range(-0.1f, 0.1f), blood->SpawnOffsetY,
                                                            WildlifeRandom().Range(-0.1f, 0.1f)};
        engine::GameObject* drop = engine::ObjectPool::Take(blood->BloodSpherePrefab, at, engine::Quaternion::identity());
        // A failed take ends the whole burst rather than just this drop, as the same prefab is
        // asked for every time.
        if (!drop) return;
        if (BloodSplat* splat = drop->GetComponent<BloodSplat>()) splat->Initialize(blood->GetRandomForce());
    }
}

engine::Routine AnimalDeathHandler::DelayedDestroy() {
    // Other death handlers on this same object are told before the loot delay begins.
    for (IDeathHandler* handler : gameObject()->GetComponents<IDeathHandler>()) handler->OnDeath();
    const AIController* controller = Controller();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    // Without a species config the delay is 0 and the routine goes straight on.
    const float toLoot = config ? config->DeathSettings.TimeToDropLoot : 0.0f;
    co_await engine::WaitForSeconds{toLoot};
    if (_useDeferredDogLootDrop) {
        // The dog makes the loot where it puts the prey down.
        while (!_isDeferredLootDropCompleted) {
            // Checked every frame, because a dog that was destroyed or switched off will not call
            // CompleteDeferredDogLootDrop and this loop would otherwise not end.
            if (HasReservingDogLeft()) {
                ForceDropDeferredLootAt(transform()->position());
                break;
            }
            co_await engine::NextFrame{};
        }
    } else {
        CreateLoot();
    }
    co_await AfterLoot();
}

// The part of a death that follows the loot. DelayedDestroy awaits it, and Update starts it by
// itself for a corpse whose loot was forced out while it was being switched off.
engine::Routine AnimalDeathHandler::AfterLoot() {
    const AIController* controller = Controller();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    const float toDisappear = config ? config->DeathSettings.TimeToDisappear : 0.0f;
    co_await engine::WaitForSeconds{toDisappear};
    co_await SinkAndHide();
}

engine::Routine AnimalDeathHandler::SinkAndHide() {
    _isSinking = true;
    // The controller's transform is moved so that the whole animal sinks, with this object's own
    // as the fallback.
    engine::Transform* root = Controller() ? Controller()->transform() : transform();
    const engine::Vector3 to = root->position() - engine::Vector3{0.0f, SinkDepth, 0.0f};
    // Timed from the start of the sinking, not from its end: the movement takes 5 seconds and this
    // fires at 6, one second after the body has come to rest. CancelInvoke in OnDisable drops it
    // if the animal is switched off earlier.
    Invoke("DeathDeactivate", DeactivateDelay, [this] {
        _isSinking = false;
        OnDeathDeactivate.Invoke(Controller());
    });
    co_await KVQLibrary::LinearMovement(root, to, SinkSeconds);
}

int AnimalDeathHandler::LootQuantity(int quantity, float lootCoef) {
    // For example, 3 with a factor of 1.25 gives 3.75 and so 4, while a factor of 1 leaves the
    // count unchanged.
    return engine::Mathf::RoundToInt(lootCoef * static_cast<float>(quantity));
}

void AnimalDeathHandler::CreateLoot() { CreateLootAt(transform()->position()); }

// Makes one pick-up per loot row and puts the row's count in its Quantity, so a row of 5 is one
// object and not five. A row that can't be made is logged and skipped without stopping the others.
void AnimalDeathHandler::CreateLootAt(engine::Vector3 center) {
    const AIController* controller = Controller();
    const AnimalConfig* config = controller ? controller->Config() : nullptr;
    if (!config) return;
    const float coef = LootCoef();
    for (const LootSettings& row : config->DeathSettings.LootSettingsList) {
        const Item* item = ItemsContent::Game().Find(row.Item);
        if (!item) {
            engine::Log::Warning("[AnimalDeathHandler] " + config->Name + ": loot item \"" + row.Item + "\" is unknown; not dropped");
            continue;
        }
        // Around a center of (10, 0, 5) the pick-up starts at x 9 to 11, z 4 to 6 and height 3.
        const engine::Vector3 at = center + engine::Vector3{WildlifeRandom().Range(-LootDropRadius, LootDropRadius),
                                                            LootDropHeight,
                                                            WildlifeRandom().Range(-LootDropRadius, LootDropRadius)};
        engine::GameObject* go = engine::Instantiate(row.Prefab, at);
        Collectable* collectable = go ? go->GetComponent<Collectable>() : nullptr;
        if (!collectable) {
            engine::Log::Warning("[AnimalDeathHandler] " + config->Name + ": loot template \"" + row.Prefab +
                                 "\" makes no pick-up; not dropped");
            // The object already exists in the world by now, so it is removed instead of being
            // left there without a pick-up.
            if (go) go->world().Destroy(go);
            continue;
        }
        if (auto* physical = dynamic_cast<PhysicalCollectable*>(collectable)) physical->EnablePhysicState();
        // Item and count are filled in before OnDropLoot is raised, so its listeners receive a
        // complete pick-up.
        collectable->CollectableItem = item;
        collectable->Quantity = LootQuantity(row.Quantity, coef);
        OnDropLoot.Invoke(collectable);
    }
}

bool AnimalDeathHandler::TryReserveForDog(const engine::Behaviour* dog) {
    const AIController* controller = Controller();
    // Only a living animal can be reserved, and only once: a second call fails until the
    // reservation is cleared, even for the same dog.
    if (_isReservedByDog || !controller || !controller->IsAlive()) return false;
    _isReservedByDog = true;
    // An empty reference alone can't tell "no dog was named" from "the dog was destroyed", so this
    // flag keeps the two apart for HasReservingDogLeft.
    _hasReservingDog = dog != nullptr;
    _reservingDog = const_cast<engine::Behaviour*>(dog);
    return true;
}

void AnimalDeathHandler::ReleaseDogReservation() {
    _isReservedByDog = false;
    _hasReservingDog = false;
    _reservingDog = nullptr;
}

bool AnimalDeathHandler::HasReservingDogLeft() const {
    // A reservation made without naming a dog has nobody to watch and so never counts as
    // abandoned.
    if (!_hasReservingDog) return false;
    const engine::Behaviour* dog = _reservingDog.Get();
    return !dog || !dog->isActiveAndEnabled();
}

// Holds the loot back from here on. With an anchor the corpse is hung on the dog; without one it
// stays where it is and is only made invisible.
void AnimalDeathHandler::EnableDeferredDogLootDrop(engine::Transform* carryAnchor) {
    _useDeferredDogLootDrop = true;
    _isDeferredLootDropCompleted = false;
    if (carryAnchor)
        AttachCorpseToDogCarryAnchor(carryAnchor);
    else
        HideCorpseForDogCarry();
}

bool AnimalDeathHandler::CompleteDeferredDogLootDrop(engine::Vector3 position) {
    // Makes the drop happen once: after a completion nothing is pending, so a late call from the
    // dog or from OnDisable returns false and creates no more loot.
    if (!IsDeferredDropPending()) return false;
    // Applies to a hung corpse only. One that was merely hidden stays hidden here and gets its
    // renderers back in OnDisable.
    if (_isCarriedByDog) DetachCorpseFromDogCarry(position);
    CreateLootAt(position);
    _isReservedByDog = false;
    _hasReservingDog = false;
    _reservingDog = nullptr;
    _useDeferredDogLootDrop = false;
    // Releases the wait loop in DelayedDestroy, which then goes on to the sinking.
    _isDeferredLootDropCompleted = true;
    return true;
}

bool AnimalDeathHandler::ForceDropDeferredLootAt(engine::Vector3 position) {
    return CompleteDeferredDogLootDrop(position);
}

void AnimalDeathHandler::AttachCorpseToDogCarryAnchor(engine::Transform* carryAnchor) {
    AIController* controller = Controller();
    if (!carryAnchor || !controller) {
        HideCorpseForDogCarry();
        return;
    }
    // Has to come before anything is switched off, or the disabled state would be stored as the
    // one to restore.
    EnsureVisualCaches();
    engine::Transform* root = controller->transform();
    // Kept from the first attachment only; attaching again would otherwise save the dog's anchor
    // as the original parent.
    if (!_hasCachedOriginalParent) {
        _cachedOriginalParent = root->parent();
        _hasCachedOriginalParent = true;
    }
    // Solid colliders go off while the corpse is carried; triggers stay as they are.
    for (const auto& ref : _cachedColliders)
        if (engine::Collider* collider = ref.Get(); collider && !collider->isTrigger()) collider->SetEnabled(false);
    root->SetParent(carryAnchor, false);
    root->SetLocalPosition(engine::Vector3{});
    root->SetLocalRotation(engine::Quaternion::identity());
    // The first child's own offset is cleared too, so that it sits exactly on the anchor.
    if (root->childCount() > 0) {
        engine::Transform* first = root->GetChild(0);
        first->SetLocalPosition(engine::Vector3{});
        first->SetLocalEulerAngles(engine::Vector3{});
    }
    _isCarriedByDog = true;
}

void AnimalDeathHandler::HideCorpseForDogCarry() {
    EnsureVisualCaches();
    for (const auto& ref : _cachedRenderers)
        if (engine::Renderer* renderer = ref.Get()) renderer->SetEnabled(false);
    for (const auto& ref : _cachedColliders)
        if (engine::Collider* collider = ref.Get(); collider && !collider->isTrigger()) collider->SetEnabled(false);
}

void AnimalDeathHandler::DetachCorpseFromDogCarry(engine::Vector3 position) {
    AIController* controller = Controller();
    engine::Transform* root = controller ? controller->transform() : transform();
    // If the original parent has been destroyed meanwhile, the reference is empty and the corpse
    // goes to the scene root.
    root->SetParent(_hasCachedOriginalParent ? _cachedOriginalParent.Get() : nullptr, true);
    root->SetPosition(position);
    RestoreVisualState();
    _isCarriedByDog = false;
    _cachedOriginalParent = nullptr;
    _hasCachedOriginalParent = false;
}

// Fills each cache once, inactive children included, and keeps it for later carries. State i
// belongs to component i, so both lists must grow together.
void AnimalDeathHandler::EnsureVisualCaches() {
    if (_cachedRenderers.empty()) {
        _cachedRendererEnabledStates.clear();
        for (engine::Renderer* renderer : GetComponentsInChildren<engine::Renderer>(true)) {
            _cachedRenderers.emplace_back(renderer);
            _cachedRendererEnabledStates.push_back(renderer->enabled());
        }
    }
    if (_cachedColliders.empty()) {
        _cachedColliderEnabledStates.clear();
        for (engine::Collider* collider : GetComponentsInChildren<engine::Collider>(true)) {
            _cachedColliders.emplace_back(collider);
            _cachedColliderEnabledStates.push_back(collider->enabled());
        }
    }
}

void AnimalDeathHandler::RestoreVisualState() {
    // Components destroyed since the caching are skipped, and empty caches make this a no-op, so
    // OnDisable can call it for an animal that was never carried.
    for (size_t i = 0; i < _cachedRenderers.size(); ++i)
        if (engine::Renderer* renderer = _cachedRenderers[i].Get()) renderer->SetEnabled(_cachedRendererEnabledStates[i]);
    for (size_t i = 0; i < _cachedColliders.size(); ++i)
        if (engine::Collider* collider = _cachedColliders[i].Get()) collider->SetEnabled(_cachedColliderEnabledStates[i]);
}
