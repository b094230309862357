#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/minigames/AntennaObjectsSaveSystem.h"
#include "game/shell/Hittable.h"
#include "game/ui/TransitionObject.h"
#include "game/world/DecorationObject.h"

class AntennaDynamiteCharge;
class Item;
class SaveData;

// A radio mast the story has the player blow up: a dynamite charge installed by walking into its
// zone with dynamite at the install quest, then detonated by a firearm's shot at the charge. The
// blast swaps the mast for its ruin, stops its machinery, opens the hatch at its foot, throws the
// dish off and hurts a player standing too close. The player never uses it with the interaction
// button.
class AntennaDestructionController : public Interactable {
public:
    static constexpr float DefaultSafeDistance = 20.0f;
    static constexpr float DefaultCloseExplosionHealth = 15.0f;
    static constexpr float DefaultCloseExplosionEnergy = 0.1f;
    static constexpr float DefaultSmokeDuration = 10.0f;
    static constexpr const char* DefaultCloseExplosionThought = "Thought_AntennaExplosionTooClose";
    static constexpr const char* DefaultMissingDynamiteThought = "Thought_AntennaNeedDynamite";

    static inline engine::Event<AntennaDestructionController*> OnDynamiteInstalled;
    static inline engine::Event<AntennaDestructionController*> OnAntennaDestroyed;

    struct Parts {
        engine::Collider* installTrigger = nullptr;
        engine::GameObject* installedDynamiteVisual = nullptr;
        AntennaDynamiteCharge* dynamiteCharge = nullptr;
        engine::GameObject* intactBuilding = nullptr;
        engine::GameObject* destroyedBuilding = nullptr;
        TransitionObject* insideTransition = nullptr;
        std::vector<DecorationObject*> decorationObjectsToStop;
        std::vector<engine::Behaviour*> rotationComponentsToDisable;
        std::vector<engine::Animator*> animatorsToDisable;
        engine::ParticleSystem* explosionFx = nullptr;
        engine::ParticleSystem* smokeFx = nullptr;
        engine::AudioSource* explosionAudioSource = nullptr;
        std::shared_ptr<engine::AudioClip> explosionClip;
    };
    void SetParts(const Parts& parts);
    // Scene wiring that arrives after the antenna is built (the hatch, the machinery of the scene).
    void SetInsideTransition(TransitionObject* transition);
    void SetMachinery(std::vector<DecorationObject*> decorations, std::vector<engine::Animator*> animators);
    void SetSaveID(std::string id) { _saveID = std::move(id); }
    void SetDynamiteItem(const Item* item) { _dynamiteItem = item; }
    void SetPenalty(float safeDistance, float health, float energy);
    void SetThoughts(std::string closeExplosion, std::string missingDynamite);
    void SetSmokeDuration(float seconds) { _smokeDuration = seconds; }
    void SetRequireActiveInstallQuest(bool require) { _requireActiveInstallQuest = require; }

    std::string SaveID() const;
    AntennaState State() const { return _state; }
    bool IsDestroyed() const { return _state == AntennaState::Destroyed; }
    bool IsSmoking() const;
    engine::Collider* InstallTrigger() const { return _installTrigger.Get(); }
    AntennaDynamiteCharge* Charge() const { return _dynamiteCharge.Get(); }
    TransitionObject* InsideTransition() const { return _insideTransition.Get(); }

    bool IsInstallQuestActive() const;
    // The first quest of the story's list asking for this action on this antenna (or on any); -1
    // for none.
    int QuestNumberFor(int action) const;
    void TryInstallDynamite();
    void TryInstallDynamiteFromTrigger();
    void Detonate(engine::Vector3 explosionPosition);
    void SetState(AntennaState state, bool playEffects);
    AntennaObjectStateData GetSaveData() const { return {SaveID(), _state}; }
    void LoadState(const AntennaObjectStateData* record);

    void Start() override;

private:
    void ApplyCloseExplosionPenalty(engine::Vector3 explosionPosition);
    void PlayExplosionEffects();
    engine::Routine StopSmokeLater();
    static void Thought(const std::string& key);

    std::string _saveID;
    const Item* _dynamiteItem = nullptr;
    engine::Ref<engine::Collider> _installTrigger;
    engine::Ref<engine::GameObject> _installedDynamiteVisual;
    engine::Ref<AntennaDynamiteCharge> _dynamiteCharge;
    engine::Ref<engine::GameObject> _intactBuilding, _destroyedBuilding;
    engine::Ref<TransitionObject> _insideTransition;
    std::vector<engine::Ref<DecorationObject>> _decorationObjectsToStop;
    std::vector<engine::Ref<engine::Behaviour>> _rotationComponentsToDisable;
    std::vector<engine::Ref<engine::Animator>> _animatorsToDisable;
    engine::Ref<engine::ParticleSystem> _explosionFx, _smokeFx;
    float _smokeDuration = DefaultSmokeDuration;
    engine::Ref<engine::AudioSource> _explosionAudioSource;
    std::shared_ptr<engine::AudioClip> _explosionClip;
    float _safeDistance = DefaultSafeDistance;
    float _closeExplosionHealth = DefaultCloseExplosionHealth;
    float _closeExplosionEnergy = DefaultCloseExplosionEnergy;
    std::string _closeExplosionThoughtCode = DefaultCloseExplosionThought;
    std::string _missingDynamiteThoughtCode = DefaultMissingDynamiteThought;
    bool _requireActiveInstallQuest = true;
    AntennaState _state = AntennaState::Intact;
    bool _isDetonationInProgress = false;
    engine::RoutineHandle _smokeRoutine;
};

// The zone round the mast's foot: the player walking in with dynamite installs the charge.
class AntennaDynamiteInstallTrigger : public engine::Behaviour {
public:
    void SetController(AntennaDestructionController* controller) { _antennaController = controller; }
    void OnTriggerEnter(engine::Collider& other) override;

private:
    engine::Ref<AntennaDestructionController> _antennaController;
};

// The installed charge, what the player shoots: any hit shows, only a firearm's shot sets it off.
class AntennaDynamiteCharge : public Hittable {
public:
    void SetController(AntennaDestructionController* controller) { _controller = controller; }
    void SetHitColliders(const std::vector<engine::Collider*>& colliders);
    void SetShootable(bool shootable);
    bool IsShootable() const { return _isShootable; }
    static bool IsFirearmShot(const HitData& hit);

    std::string GetName() override;
    void Hit(HitData& hitData) override;
    void OnEnable() override;

private:
    void ApplyColliders();

    engine::Ref<AntennaDestructionController> _controller;
    std::vector<engine::Ref<engine::Collider>> _hitColliders;
    bool _isShootable = false;
};

// The antenna's dish. Its antenna's destruction throws it off under physics; when it has settled
// (or its fall timed out) its pose is checked, frozen and saved; a pose that is not finite, too low
// or too far is replaced by the fallback pose.
class AntennaDishFallController : public engine::Behaviour {
public:
    struct Tuning {
        float startDelay = 0.25f;
        engine::Vector3 localForceDirection{0, 0.2f, -1};
        float forcePower = 35.0f;
        engine::Vector3 localTorqueDirection{1, 0, 0};
        float torquePower = 40.0f;
        float linearVelocityThreshold = 0.08f;
        float angularVelocityThreshold = 0.08f;
        float stableTime = 1.5f;
        float fallTimeout = 12.0f;
        float maxDistanceFromOrigin = 80.0f;
        float minAllowedY = -20.0f;
        float fallSoundVolume = 1.0f;
    };
    struct Parts {
        AntennaDestructionController* antenna = nullptr;
        engine::Rigidbody* rigidbody = nullptr;
        std::vector<engine::Collider*> colliders;
        std::vector<engine::Behaviour*> componentsToDisable;
        engine::Transform* validationOrigin = nullptr;
        engine::Transform* fallbackTransform = nullptr;
        std::vector<std::shared_ptr<engine::AudioClip>> fallSounds;
    };
    void SetParts(const Parts& parts);
    void SetTuning(const Tuning& tuning) { _tuning = tuning; }

    AntennaDishState State() const { return _state; }
    bool IsFalling() const { return _state == AntennaDishState::Falling; }
    std::string AntennaSaveID() const;
    AntennaDestructionController* Antenna() const { return _antenna.Get(); }

    void StartFall();
    void LoadState(const AntennaObjectStateData* record, AntennaState antennaState);
    void WriteSaveData(AntennaObjectStateData& record) const;
    void ForceCompleteBeforeSave();
    bool IsValidPose(engine::Vector3 position, engine::Vector3 euler) const;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void OnAntennaDestroyed(AntennaDestructionController* antenna);
    void CaptureInitialPose();
    void PreparePhysicsMode();
    engine::Routine Fall();
    void CompleteFall(bool useFallback, bool saveAfterComplete);
    void FallbackPose(engine::Vector3& position, engine::Vector3& euler) const;
    void ApplyFixed(engine::Vector3 position, engine::Vector3 euler);
    void ApplyInitial();
    void Freeze();
    void SetCollidersEnabled(bool on);
    void DisableComponents();

    engine::Ref<AntennaDestructionController> _antenna;
    engine::Ref<engine::Rigidbody> _rigidbody;
    std::vector<engine::Ref<engine::Collider>> _colliders;
    std::vector<engine::Ref<engine::Behaviour>> _componentsToDisable;
    Tuning _tuning;
    engine::Ref<engine::Transform> _validationOrigin, _fallbackTransform;
    std::vector<std::shared_ptr<engine::AudioClip>> _fallSounds;
    AntennaDishState _state = AntennaDishState::Initial;
    engine::Vector3 _initialPosition, _initialEulerAngles;
    engine::RoutineHandle _fallRoutine;
    bool _isInitialized = false;
    bool _hasPlayedTerrainImpactFeedback = false;
};

// The antennas of one scene and their dishes, saved into and restored from the scene's list of the
// slot's antenna record.
class AntennaObjectsHandler : public engine::Behaviour {
public:
    void SetObjects(std::vector<AntennaDestructionController*> antennas, std::vector<AntennaDishFallController*> dishes);

    void Save(AntennaObjectsSaveSystem& record) const;
    void Load(AntennaObjectsSaveSystem& record);

    void OnEnable() override;
    void OnDisable() override;

private:
    void OnPrepareToSave();
    void OnLoadSave(SaveData& data);
    AntennaDishFallController* DishOf(const std::string& saveID) const;

    std::vector<engine::Ref<AntennaDestructionController>> _antennas;
    std::vector<engine::Ref<AntennaDishFallController>> _dishes;
};
