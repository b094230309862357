/*
 * Holds the dog's tuning values, with a Serialize template in each settings type that pairs every
 * stored value with its key in the file. Load fills a DogConfig and hands it out as shared and
 * const, so its readers see the same values and cannot change them. Two things are not stored as
 * they are used: clips are kept as paths and loaded on first use, and the ground mask is kept as
 * layer names and worked out by OnLoaded. Items are plain pointers into the game's item content,
 * which the config does not own.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "engine/core/Layers.h"
#include "engine/core/Vector3.h"
#include "engine/storage/Serial.h"
#include "game/monetisation/ShopProductNames.h"
#include "game/shell/scenes/SceneNames.h"
#include "game/wildlife/AITypes.h"

namespace engine {
class AudioClip;
}
class Item;

// Items are named in the dog's settings file by their `name`; an unknown name reads as none (logged).
engine::Json WriteJsonValue(engine::JsonWriter& w, const Item* const& item);
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, const Item*& item);

// One item cost of the taming and recovery windows. Copied, never shared.
struct ResourceRequirement {
    // The leading :: is needed because the member has the same name as its class. Null when the
    // file gives no item or an unknown one, so test it before use.
    const ::Item* Item = nullptr;
    // Stays 0 when it is not set, which asks for nothing.
    std::int32_t Count = 0;
    std::string HintLocalizationKey;

    template <class A>
    void Serialize(A& a) {
        // The key strings are the file's format: a member may be renamed freely, but a changed key
        // no longer matches files already written.
        a("Item", Item);
        a("Count", Count);
        a("HintLocalizationKey", HintLocalizationKey);
    }
};

// One row of the dog's food table.
class DogFoodEntry {
public:
    // Null after an unknown name, just as in ResourceRequirement; such a row has no item to match.
    const ::Item* Item = nullptr;
    std::int32_t ConsumeAmount = 1;
    // At the initial value, five portions take an empty dog to a MaxStamina of 100.
    float StaminaRestoreAmount = 20;
    std::int32_t Priority = 0;

    template <class A>
    void Serialize(A& a) {
        a("Item", Item);
        a("ConsumeAmount", ConsumeAmount);
        a("StaminaRestoreAmount", StaminaRestoreAmount);
        a("Priority", Priority);
    }
};

// A list of the dog's sounds, named in the file by content path ("audio/dog_bark_1.wav") and read
// from disk on first use, so a settings file with many lists costs nothing until the dog speaks.
class DogClipList {
public:
    // The only part that goes to the file. Changing it after the first Clips() call has no effect
    // on the clips already held.
    std::vector<std::string> Paths;

    // One clip per path (a clip that fails to load plays as silence).
    const std::vector<std::shared_ptr<engine::AudioClip>>& Clips() const;
    // Clips made at run time (tests) instead of the paths.
    void SetClips(std::vector<std::shared_ptr<engine::AudioClip>> clips);

private:
    // Mutable because Clips() is const yet fills it on first use, which lets a shared const config
    // load its sounds late. No lock is taken, so keep the first use on one thread.
    mutable std::vector<std::shared_ptr<engine::AudioClip>> _clips;
    // Tells "not read yet" from "read and empty", which the size of _clips alone cannot do.
    // SetClips sets it too, so that the paths never replace clips given at run time.
    mutable bool _loaded = false;
};
// Stored as the bare array of paths, with no object around it.
engine::Json WriteJsonValue(engine::JsonWriter& w, const DogClipList& list);
void ReadJsonValue(engine::JsonReader& r, const engine::Json& json, DogClipList& list);

// The dog's settings (content/settings/DogConfig.json): every number, template, item list and
// sound list the dog's classes read. Nothing in the game writes it; readers reach it through
// DogService::Config() and test for it. The member initialisers are the values a fresh asset has;
// the file sets the rest.
class DogConfig {
public:
    // Identity, template and names.
    std::string ActorTemplate;
    SceneNames StartScene = SceneNames::SCENE_03_1;
    // Three letters, but six bytes in UTF-8, so size() on this string does not count letters.
    std::string FallbackName = "Пёс";
    std::string SuggestedNameLocalizationKey = "DogName_Default";
    // Keep it at least as long as the fallback name, whichever way the length is counted.
    std::int32_t MaxNameLength = 16;
    std::int32_t FreeRenameCount = 1;

    // Health and stamina.
    float StartHealth = 100;
    float MaxHealth = 100;
    float StartStamina = 100;
    float MaxStamina = 100;

    // Taming, purchase and recovery.
    std::vector<ResourceRequirement> TamingResourceRequirements;
    ShopProductNames UnlockProduct = ShopProductNames::OpenDog;
    float UnlockProductPrice = 1;
    std::vector<ResourceRequirement> RecoveryResourceRequirements;
    // A share and not an amount: 1 stands for the whole of the maximum, 0.5 for 50 out of 100.
    float RecoveryHealthRestoreNormalized = 1;
    float RecoveryStaminaRestoreNormalized = 1;

    // Damage and drains (per game minute).
    float PlayerDamageMultiplier = 1;
    // From a full 100, following empties the dog in about 286 game minutes (100 / 0.35); waiting
    // at 0.1 takes 1000.
    float PassiveStaminaDrainPerMinuteFollowing = 0.35f;
    float PassiveStaminaDrainPerMinuteWaiting = 0.1f;
    // At 0.5 a minute, a full 100 health lasts 200 game minutes once stamina has run out.
    float HealthDrainPerMinuteWhenStaminaEmpty = 0.5f;

    // Combat assist.
    float CombatAssistStaminaCost = 8;
    float CombatAssistDamage = 6;
    // With 6 damage per attack, one attack every 1.1 seconds comes to about 5.5 damage a second.
    float CombatAssistAttackCooldown = 1.1f;
    float CombatAssistAttackDistance = 1.4f;
    // Larger than the reaction distance of 14, which leaves 2 units between noticing a target and
    // giving it up. With the two the other way round, a target could be noticed already out of
    // range.
    float CombatAssistMaxChaseDistance = 16;
    float CombatAssistReactionDistance = 14;
    float CombatAssistTargetLostTimeoutSeconds = 4;
    float CombatAssistSelfDamage = 0;
    bool CanBreakWaitingForCombatAssist = false;

    // Calling, following and the world bars.
    float CallDistance = 25;
    // About 1.84 units long on the ground (the root of 1.44 + 1.96), close to
    // FollowDesiredDistance, so a dog placed by it starts near its following place.
    engine::Vector3 FollowSceneSpawnOffset{-1.2f, 0, -1.4f};
    float WorldUiVisibleDistance = 12;
    // The follow distances are meant to rise: minimum 1.1, desired 1.8, close enough 2.25, catch
    // up 4.5, teleport 18. Nothing here checks the order, so move them together.
    float FollowDesiredDistance = 1.8f;
    float FollowMinDistance = 1.1f;
    float FollowCloseEnoughDistance = 2.25f;
    float FollowCatchUpDistance = 4.5f;
    // Far beyond the catch-up distance, so there is a wide band in which the dog can still run
    // back before it would be moved at once.
    float FollowTeleportDistance = 18;

    // Locomotion.
    float WalkSpeed = 1.8f;
    // At 4.25 against a walk of 1.8, running closes a gap more than twice as fast.
    float RunSpeed = 4.25f;
    float RotationSpeed = 8;
    float DestinationRefreshInterval = 0.2f;
    float DestinationRefreshDistance = 0.4f;
    float SaveSyncInterval = 0.35f;
    // In one sync interval of 0.35 seconds a walking dog covers 0.63 units and a running one about
    // 1.5, so either pace goes past this minimum, while small shifts on the spot stay under it.
    float SaveSyncMinDistance = 0.25f;
    float NavMeshTargetSampleRadius = 2.5f;
    float NavMeshSelfSampleRadius = 2;
    // Three check intervals of 0.5 long. A timeout shorter than the interval could not be noticed
    // any sooner than the next check.
    float NavMeshStuckTimeout = 1.5f;
    float NavMeshStuckMinProgress = 0.2f;
    float NavMeshStuckCheckInterval = 0.5f;
    // Bounds the stored trail: 300 points at least 0.45 apart span 135 units or more, and at 0.12
    // seconds each they take at least 36 seconds to lay.
    std::int32_t FallbackBreadcrumbCapacity = 300;
    float FallbackRecordInterval = 0.12f;
    float FallbackRecordMinDistance = 0.45f;
    float FallbackLagDistance = 2.5f;
    // Equal to the least distance between recorded points. A much larger value would count several
    // points as reached at once.
    float FallbackPointReachedDistance = 0.45f;
    std::int32_t FallbackRetryCountBeforeTeleport = 5;
    float NavigationModeSwitchCooldown = 0.75f;
    // The file names the layers; every layer when it names none.
    engine::LayerMask GroundMask = engine::LayerMask::All();
    // Read together with the ray's length: a ray that starts 3 above a spot and is 8 long ends 5
    // below it. Raising the height alone shortens the reach downwards.
    float GroundRaycastHeight = 3;
    float GroundRaycastDistance = 8;
    float FallbackGroundOffset = 0;
    float FallbackGroundCheckInterval = 0.05f;
    // A walking dog covers this in about 0.08 seconds, so at that pace the distance and not the
    // 0.05 interval is the slower of the two limits.
    float FallbackGroundCheckMinHorizontalDistance = 0.15f;

    // Tasks.
    float FeedingMoveTimeoutSeconds = 8;
    float CarryDropOffsetDistance = 0.85f;
    std::vector<DogFoodEntry> FoodEntries;
    std::string FeedingFoodVisualTemplate;
    // Also a share: 0.9 of a MaxStamina of 100 is 90.
    float FeedingAllowedStaminaThresholdNormalized = 0.9f;
    float FeedingReachDistance = 0.75f;
    float FeedingDurationSeconds = 1.25f;
    // About 1.06 units long, more than FeedingReachDistance, so food placed by it is out of reach
    // from the point it is measured from.
    engine::Vector3 FeedingFoodSpawnOffset{0.7f, 0, 0.8f};
    float SearchRadius = 18;
    // Ten searches use up a full 100 stamina.
    float SearchCommandStaminaCost = 10;
    // The reader of a single item gives null for an unknown name, so entries have to be tested.
    std::vector<const Item*> SearchAllowedItems;
    float SearchCollectableReachDistance = 1;
    float SearchReturnToPlayerDistance = 2;
    std::int32_t SearchCooldownMinutes = 0;
    // Tied to the radius and the speeds: 12 seconds at WalkSpeed cover 21.6 units, just over
    // SearchRadius. A wider radius or a slower dog needs more time.
    float SearchReachTimeoutSeconds = 12;
    float SearchReturnTimeoutSeconds = 12;
    float HuntRadius = 22;
    // Four hunts cost 88 of a full 100 stamina, and the 12 left do not pay for a fifth.
    float HuntCommandStaminaCost = 22;
    // The one list here that does not start empty: without a setting from the file, rabbits are
    // allowed.
    std::vector<AITypes> HuntAllowedAnimalTypes{AITypes::Rabbit};
    float HuntRabbitReachDistance = 1.15f;
    float HuntReturnToPlayerDistance = 2;
    std::int32_t HuntCooldownMinutes = 0;
    // Again matched to the radius: 16 seconds at WalkSpeed cover 28.8 units, against a HuntRadius
    // of 22.
    float HuntReachTimeoutSeconds = 16;
    float HuntReturnTimeoutSeconds = 16;

    // Sounds, each list played in turn.
    DogClipList BreathingLoopSounds;
    DogClipList UntamedWhineLoopSounds;
    DogClipList ExhaustedLoopSounds;
    DogClipList ExhaustedStartSounds;
    DogClipList BarkSounds;
    DogClipList ShortBarkSounds;
    DogClipList GreetingSounds;
    DogClipList AttackSounds;
    DogClipList DamageSounds;
    DogClipList EatingSounds;
    DogClipList FailSounds;
    DogClipList WhistleSounds;
    DogClipList LowStaminaWhineSounds;
    DogClipList WaitingCallingSounds;
    // Each Min and Max pair bounds one interval. Nothing here swaps or checks them, so the file
    // has to keep Min at or below Max.
    float AmbientBarkIntervalMin = 18;
    float AmbientBarkIntervalMax = 35;
    float LowStaminaWhineIntervalMin = 10;
    float LowStaminaWhineIntervalMax = 20;
    float WaitingCallingIntervalMin = 20;
    float WaitingCallingIntervalMax = 35;
    // Equal to WaitingCallingIntervalMin but a setting of its own, so changing one does not move
    // the other.
    float WaitingCallingStartDelay = 20;
    float GeneralReactionSoundCooldown = 0.8f;
    float CombatSoundCooldown = 0.35f;
    float DamageSoundCooldown = 0.5f;
    // These switches are separate from the clip lists: an empty list stays silent even when its
    // switch is on.
    bool EnableShortBarkOnCommandStart = true;
    bool EnableShortBarkOnSearchPickup = true;
    bool EnableShortBarkOnSearchDelivered = true;
    bool EnableShortBarkOnHuntStart = true;
    bool EnableShortBarkOnHuntCatch = true;
    bool EnableShortBarkOnHuntDelivered = true;
    bool EnableFailSounds = true;

    // The settings file; creation values (logged) when it cannot be read.
    static std::shared_ptr<const DogConfig> Load(std::string_view name = "DogConfig");
    // The mask from the layer names the file gave.
    void OnLoaded();

    // The one place that ties members to the file. A new setting that gets no line here keeps its
    // initial value whatever the file says.
    template <class A>
    void Serialize(A& a) {
        a("ActorTemplate", ActorTemplate);
        a("StartScene", StartScene);
        a("FallbackName", FallbackName);
        a("SuggestedNameLocalizationKey", SuggestedNameLocalizationKey);
        a("MaxNameLength", MaxNameLength);
        a("FreeRenameCount", FreeRenameCount);
        a("StartHealth", StartHealth);
        a("MaxHealth", MaxHealth);
        a("StartStamina", StartStamina);
        a("MaxStamina", MaxStamina);
        a("TamingResourceRequirements", TamingResourceRequirements);
        a("UnlockProduct", UnlockProduct);
        a("UnlockProductPrice", UnlockProductPrice);
        a("RecoveryResourceRequirements", RecoveryResourceRequirements);
        a("RecoveryHealthRestoreNormalized", RecoveryHealthRestoreNormalized);
        a("RecoveryStaminaRestoreNormalized", RecoveryStaminaRestoreNormalized);
        a("PlayerDamageMultiplier", PlayerDamageMultiplier);
        a("PassiveStaminaDrainPerMinuteFollowing", PassiveStaminaDrainPerMinuteFollowing);
        a("PassiveStaminaDrainPerMinuteWaiting", PassiveStaminaDrainPerMinuteWaiting);
        a("HealthDrainPerMinuteWhenStaminaEmpty", HealthDrainPerMinuteWhenStaminaEmpty);
        a("CombatAssistStaminaCost", CombatAssistStaminaCost);
        a("CombatAssistDamage", CombatAssistDamage);
        a("CombatAssistAttackCooldown", CombatAssistAttackCooldown);
        a("CombatAssistAttackDistance", CombatAssistAttackDistance);
        a("CombatAssistMaxChaseDistance", CombatAssistMaxChaseDistance);
        a("CombatAssistReactionDistance", CombatAssistReactionDistance);
        a("CombatAssistTargetLostTimeoutSeconds", CombatAssistTargetLostTimeoutSeconds);
        a("CombatAssistSelfDamage", CombatAssistSelfDamage);
        a("CanBreakWaitingForCombatAssist", CanBreakWaitingForCombatAssist);
        a("CallDistance", CallDistance);
        a("FollowSceneSpawnOffset", FollowSceneSpawnOffset);
        a("WorldUiVisibleDistance", WorldUiVisibleDistance);
        a("FollowDesiredDistance", FollowDesiredDistance);
        a("FollowMinDistance", FollowMinDistance);
        a("FollowCloseEnoughDistance", FollowCloseEnoughDistance);
        a("FollowCatchUpDistance", FollowCatchUpDistance);
        a("FollowTeleportDistance", FollowTeleportDistance);
        a("WalkSpeed", WalkSpeed);
        a("RunSpeed", RunSpeed);
        a("RotationSpeed", RotationSpeed);
        a("DestinationRefreshInterval", DestinationRefreshInterval);
        a("DestinationRefreshDistance", DestinationRefreshDistance);
        a("SaveSyncInterval", SaveSyncInterval);
        a("SaveSyncMinDistance", SaveSyncMinDistance);
        a("NavMeshTargetSampleRadius", NavMeshTargetSampleRadius);
        a("NavMeshSelfSampleRadius", NavMeshSelfSampleRadius);
        a("NavMeshStuckTimeout", NavMeshStuckTimeout);
        a("NavMeshStuckMinProgress", NavMeshStuckMinProgress);
        a("NavMeshStuckCheckInterval", NavMeshStuckCheckInterval);
        a("FallbackBreadcrumbCapacity", FallbackBreadcrumbCapacity);
        a("FallbackRecordInterval", FallbackRecordInterval);
        a("FallbackRecordMinDistance", FallbackRecordMinDistance);
        a("FallbackLagDistance", FallbackLagDistance);
        a("FallbackPointReachedDistance", FallbackPointReachedDistance);
        a("FallbackRetryCountBeforeTeleport", FallbackRetryCountBeforeTeleport);
        a("NavigationModeSwitchCooldown", NavigationModeSwitchCooldown);
        // The names go under this key, not the mask. GroundMask itself is never stored, so a mask
        // changed in code does not reach the file, and OnLoaded has to run after reading for the
        // names to take effect.
        a("GroundMask", _groundMaskLayers);
        a("GroundRaycastHeight", GroundRaycastHeight);
        a("GroundRaycastDistance", GroundRaycastDistance);
        a("FallbackGroundOffset", FallbackGroundOffset);
        a("FallbackGroundCheckInterval", FallbackGroundCheckInterval);
        a("FallbackGroundCheckMinHorizontalDistance", FallbackGroundCheckMinHorizontalDistance);
        a("FeedingMoveTimeoutSeconds", FeedingMoveTimeoutSeconds);
        a("CarryDropOffsetDistance", CarryDropOffsetDistance);
        a("FoodEntries", FoodEntries);
        a("FeedingFoodVisualTemplate", FeedingFoodVisualTemplate);
        a("FeedingAllowedStaminaThresholdNormalized", FeedingAllowedStaminaThresholdNormalized);
        a("FeedingReachDistance", FeedingReachDistance);
        a("FeedingDurationSeconds", FeedingDurationSeconds);
        a("FeedingFoodSpawnOffset", FeedingFoodSpawnOffset);
        a("SearchRadius", SearchRadius);
        a("SearchCommandStaminaCost", SearchCommandStaminaCost);
        a("SearchAllowedItems", SearchAllowedItems);
        a("SearchCollectableReachDistance", SearchCollectableReachDistance);
        a("SearchReturnToPlayerDistance", SearchReturnToPlayerDistance);
        a("SearchCooldownMinutes", SearchCooldownMinutes);
        a("SearchReachTimeoutSeconds", SearchReachTimeoutSeconds);
        a("SearchReturnTimeoutSeconds", SearchReturnTimeoutSeconds);
        a("HuntRadius", HuntRadius);
        a("HuntCommandStaminaCost", HuntCommandStaminaCost);
        a("HuntAllowedAnimalTypes", HuntAllowedAnimalTypes);
        a("HuntRabbitReachDistance", HuntRabbitReachDistance);
        a("HuntReturnToPlayerDistance", HuntReturnToPlayerDistance);
        a("HuntCooldownMinutes", HuntCooldownMinutes);
        a("HuntReachTimeoutSeconds", HuntReachTimeoutSeconds);
        a("HuntReturnTimeoutSeconds", HuntReturnTimeoutSeconds);
        a("BreathingLoopSounds", BreathingLoopSounds);
        a("UntamedWhineLoopSounds", UntamedWhineLoopSounds);
        a("ExhaustedLoopSounds", ExhaustedLoopSounds);
        a("ExhaustedStartSounds", ExhaustedStartSounds);
        a("BarkSounds", BarkSounds);
        a("ShortBarkSounds", ShortBarkSounds);
        a("GreetingSounds", GreetingSounds);
        a("AttackSounds", AttackSounds);
        a("DamageSounds", DamageSounds);
        a("EatingSounds", EatingSounds);
        a("FailSounds", FailSounds);
        a("WhistleSounds", WhistleSounds);
        a("LowStaminaWhineSounds", LowStaminaWhineSounds);
        a("WaitingCallingSounds", WaitingCallingSounds);
        a("AmbientBarkIntervalMin", AmbientBarkIntervalMin);
        a("AmbientBarkIntervalMax", AmbientBarkIntervalMax);
        a("LowStaminaWhineIntervalMin", LowStaminaWhineIntervalMin);
        a("LowStaminaWhineIntervalMax", LowStaminaWhineIntervalMax);
        a("WaitingCallingIntervalMin", WaitingCallingIntervalMin);
        a("WaitingCallingIntervalMax", WaitingCallingIntervalMax);
        a("WaitingCallingStartDelay", WaitingCallingStartDelay);
        a("GeneralReactionSoundCooldown", GeneralReactionSoundCooldown);
        a("CombatSoundCooldown", CombatSoundCooldown);
        a("DamageSoundCooldown", DamageSoundCooldown);
        a("EnableShortBarkOnCommandStart", EnableShortBarkOnCommandStart);
        a("EnableShortBarkOnSearchPickup", EnableShortBarkOnSearchPickup);
        a("EnableShortBarkOnSearchDelivered", EnableShortBarkOnSearchDelivered);
        a("EnableShortBarkOnHuntStart", EnableShortBarkOnHuntStart);
        a("EnableShortBarkOnHuntCatch", EnableShortBarkOnHuntCatch);
        a("EnableShortBarkOnHuntDelivered", EnableShortBarkOnHuntDelivered);
        a("EnableFailSounds", EnableFailSounds);
    }

private:
    // Empty until the file gives the key, which keeps "no setting" apart from an empty list,
    // although OnLoaded answers both with every layer. It holds names and not bits, so the file
    // does not depend on layer numbers.
    std::optional<std::vector<std::string>> _groundMaskLayers;
};
