#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Vector3.h"
#include "game/dog/DogState.h"
#include "game/shell/save/LightVector3.h"
#include "game/shell/scenes/SceneNames.h"

class DogConfig;

// One remembered pose of the dog: the scene, the place and the Euler angles in degrees.
class DogLocationData {
public:
    bool HasValue = false;
    SceneNames Scene = SceneNames::SCENE_03_1;
    LightVector3 Position;
    LightVector3 Rotation;

    // Each component rounded to two decimals, as every saved pose is.
    void Set(SceneNames scene, engine::Vector3 position, engine::Vector3 eulerRotation);
    // Forgets the pose; the scene stays.
    void Clear();

    template <class A>
    void Serialize(A& a) {
        a("HasValue", HasValue);
        a("Scene", Scene);
        if constexpr (A::IsReading) {
            // A component the reader cannot take (null: a NaN written out) stays NaN, so the pose
            // is refused whole rather than put at 0 on that axis.
            ReadPose(a, "Position", Position);
            ReadPose(a, "Rotation", Rotation);
            if (HasValue && !(IsFinite(Position) && IsFinite(Rotation)))
                a.Warn(a.Here() + ": the pose is not finite, read as none");
            if (!IsFinite(Position) || !IsFinite(Rotation)) Clear();
        } else {
            a("Position", Position);
            a("Rotation", Rotation);
        }
    }

private:
    static bool IsFinite(const LightVector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    template <class A>
    static void ReadPose(A& a, const char* name, LightVector3& pose) {
        if (!a.HoldsField(name)) return;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        pose.x = pose.y = pose.z = nan;
        a(name, pose);
    }
};

// The slot's dog: its state, stats, name, skins, the once-per-slot report flags and three
// remembered poses. The dog's service edits it in place; the next save writes it.
//
// Invariants the operations keep: skin 0 and the selected skin are unlocked; the skin number is
// never negative; health and stamina stay within 0 and the settings' maxima whenever there are
// settings.
class DogSaveData {
public:
    // A hostile skin number would make the skin list gigabytes long: the file's are held below these.
    static constexpr std::int32_t MaxSavedSkinNumber = 255;
    static constexpr std::size_t MaxSavedSkins = 256;

    bool IsInitialized = false;
    bool HasSeenDog = false;
    bool HasInteractedWithDog = false;
    bool HasAssignedName = false;
    bool HasInitializedRenameData = false;
    bool HasTrackedFirstTamingInterestAnalytics = false;
    bool HasTrackedFirstFeedingAnalytics = false;
    bool HasTrackedFirstExhaustedAnalytics = false;
    bool HasTrackedFirstRecoveryAnalytics = false;
    std::string Name;
    std::int32_t RemainingFreeRenames = 0;
    std::int32_t SkinNumber = 0;
    std::vector<bool> UnlockedSkins{true};
    DogState State = DogState::AvailableUntamed;
    float CurrentHealth = 0;
    float CurrentStamina = 0;
    DogLocationData CurrentLocation;
    DogLocationData WaitingLocation;
    DogLocationData ExhaustedLocation;

    // A slot's first use with settings: the new dog, untamed at the start scene.
    void Initialize(const DogConfig* config);
    // Completes a record read from an older or damaged file (runs on every binding).
    void EnsureDefaults(const DogConfig* config);
    void EnsureSkinDefaults();
    void ClampStats(const DogConfig* config);
    bool IsSkinUnlocked(int skinNumber);
    void UnlockSkin(int skinNumber);

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("HasSeenDog", HasSeenDog);
        a("HasInteractedWithDog", HasInteractedWithDog);
        a("HasAssignedName", HasAssignedName);
        a("HasInitializedRenameData", HasInitializedRenameData);
        a("HasTrackedFirstTamingInterestAnalytics", HasTrackedFirstTamingInterestAnalytics);
        a("HasTrackedFirstFeedingAnalytics", HasTrackedFirstFeedingAnalytics);
        a("HasTrackedFirstExhaustedAnalytics", HasTrackedFirstExhaustedAnalytics);
        a("HasTrackedFirstRecoveryAnalytics", HasTrackedFirstRecoveryAnalytics);
        a("Name", Name);
        a("RemainingFreeRenames", RemainingFreeRenames);
        a("SkinNumber", SkinNumber);
        a("UnlockedSkins", UnlockedSkins);
        a("State", State);
        a("CurrentHealth", CurrentHealth);
        a("CurrentStamina", CurrentStamina);
        a("CurrentLocation", CurrentLocation);
        a("WaitingLocation", WaitingLocation);
        a("ExhaustedLocation", ExhaustedLocation);
        if constexpr (A::IsReading) {
            a.CheckRange("SkinNumber", SkinNumber, 0, MaxSavedSkinNumber, 0);
            if (UnlockedSkins.size() > MaxSavedSkins) {
                a.Warn(a.PathTo("UnlockedSkins") + ": " + std::to_string(UnlockedSkins.size()) + " entries, cut to " +
                       std::to_string(MaxSavedSkins));
                UnlockedSkins.resize(MaxSavedSkins);
            }
            a.CheckRange("RemainingFreeRenames", RemainingFreeRenames, 0, std::numeric_limits<std::int32_t>::max(), 0);
            CheckStat(a, "CurrentHealth", CurrentHealth);
            CheckStat(a, "CurrentStamina", CurrentStamina);
        }
    }

private:
    // NaN or below 0 becomes 0; a value above the maximum is held by ClampStats, which knows it.
    template <class A>
    static void CheckStat(A& a, const char* name, float& value) {
        if (std::isnan(value) || value < 0) {
            a.Warn(a.PathTo(name) + ": value " + (std::isnan(value) ? std::string("NaN") : std::to_string(value)) +
                   " is no health or stamina, using 0");
            value = 0;
        }
    }
};
