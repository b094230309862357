#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/Bed.h"
#include "game/world/ShelterSaveData.h"
#include "game/world/ShelterSettingsSO.h"

namespace engine {
class Collider;
class GameObject;
class Transform;
}  // namespace engine

// A bed the player builds: it wears down every game hour (at its own rate while the player sleeps
// in it, by difficulty), shows the model of its condition and at zero breaks down, leaving its
// wreck where it stood. The scene's SheltersHandler keeps the live ones and saves them.
//
// Hours are counted, not events: a shelter remembers the last game hour it wore and wears only
// for an hour beyond it, so the hour event the clock raises when it applies a loaded time costs
// nothing.
class Shelter : public Bed {
public:
    // Every shelter when it comes into being, and one that breaks down; SheltersHandler listens.
    static inline engine::Event<Shelter*> OnCreateShelter;
    static inline engine::Event<Shelter*> OnDeleteShelter;

    struct Parts {
        engine::Transform* localBed = nullptr;
        engine::Collider* collider = nullptr;
        // From intact to most worn.
        std::vector<engine::GameObject*> models;
        engine::GameObject* wreck = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSettings(std::shared_ptr<const ShelterSettingsSO> settings, std::string assetName);

    // 0..1.
    float Condition() const;
    bool IsBroken() const { return _isBroken; }
    int LastWornHour() const { return _lastWornHour; }
    // The model shown for a condition, -1 without models.
    static int ModelIndex(float value, int modelCount);
    int ShownModel() const;

    // A fresh record from the pose, at full condition; the wear counts from the clock's hour.
    void Init();
    // The record with the pose of now.
    std::shared_ptr<ShelterSaveData> GetSaveData();
    // Adopts a saved record (held to 0..100), restores the pose and shows the model of its
    // condition; the wear counts from the slot's saved hour.
    void Load(std::shared_ptr<ShelterSaveData> data, int savedHour);

    // A saved condition outside 0..100 (or no number) is held there, with a log line.
    static void HoldCondition(ShelterSaveData& data);

    // TimeSystem::OnNewHour.
    void DecreaseCondition(int hour);
    void UpdateConditionView(float value);
    void CheckShelterToDestroy();
    // Breaks down: models off, no longer focused or slept in, the wreck left standing.
    void Destroy() override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static int CurrentHour();

    std::shared_ptr<const ShelterSettingsSO> _shelterSettings;
    std::string _assetName = "ShelterSettingsSO";
    engine::Ref<engine::Transform> _localBedTransform;
    engine::Ref<engine::Collider> _collider;
    std::vector<engine::Ref<engine::GameObject>> _shelterModels;
    engine::Ref<engine::GameObject> _destroyedShelterModel;
    std::shared_ptr<ShelterSaveData> _data;
    int _lastWornHour = 0;
    bool _isBroken = false;
};
