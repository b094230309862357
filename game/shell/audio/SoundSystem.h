#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "game/inventory/Item.h"
#include "game/inventory/Weapon.h"
#include "game/player/NeedTypes.h"
#include "game/shell/SingletonBehaviourDontDestroy.h"

class Quest;
class Receipt;

// The player's own sound effects (footsteps, hurts, weapons, inventory handling, eating,
// collecting, warnings, quests and the click of every button), all played as one-shots on one
// source and only with sound on. It owns none of its triggers: it listens to the announcements of
// the parts that cause them, from its start for the whole run.
class SoundSystem : public SingletonBehaviourDontDestroy<SoundSystem> {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using Clips = std::vector<Clip>;

    static constexpr float MinDelayBetweenConsuming = 1.0f;
    static constexpr float FootstepVolume = 0.5f;
    static constexpr float HurtVolume = 0.5f;
    static constexpr float InventoryVolume = 0.2f;

    // The clips of the game's effects, one field per use. Empty fields play nothing.
    struct ClipSet {
        Clips footsteps;  // of the ground under the player; replaced on each change of surface
        Clips hurts;
        Clip whoosh;
        Clips addFuel;
        Clip openContainer, startSleep, onWearCloth, onCollect, questComplete, openInventory, closeInventory,
            click;
        std::array<Clip, 4> onLowNeeds;  // by NeedTypes
        Clip rifleStartAim, rifleFinishAim, bowStartAim, bowFinishAim;
        Clips rifleShot, pistolShot, shotgunShot, bowShot;
        Clip rifleReload, pistolReload, shotgunReload;
        Clip rifleBulletHit, bowBulletHit;
        Clip inventoryStartDrag, inventoryFinishDrag, inventoryTrashItem;
        Clip inventoryRepairCloth, inventoryRepairTool, inventoryRepairWeapon;
    };
    // The game's own clips under content/audio.
    static ClipSet ContentClips();

    // The click of every button, through the running service; nothing without one.
    static void TryToClick();

    bool IsActive() const;
    void PlaySound(const Clip& clip, float volume);

    void SetPlayerAudioSource(engine::AudioSource* source);
    engine::AudioSource* playerAudioSource() const { return _playerAudioSource.Get(); }
    void SetClips(ClipSet clips);
    const ClipSet& clips() const { return _clips; }
    void SetClickClip(Clip clip) { _clips.click = std::move(clip); }

    // A food's own eating sound by the name its item gives ("Eat" plays audio/eat.wav).
    static Clip ConsumeClip(const std::string& name);
    // min(50 / d², 1) for a hit at that squared distance from the player.
    static float DistanceVolume(float sqrDistance);

    // Handlers of the announcements; public so that parts not built yet can call them directly.
    void OnFootStep(engine::Vector3 position);
    void OnJump(float duration);
    void OnChangeSurface(const Clips& footsteps);
    void OnGettingOutsideDamage();
    void OnLowValue(NeedTypes type);
    void OnStartHitSignal();
    void OnOpenContainer();
    void OnStartDrag();
    void OnFinishDrag();
    void OnRepair(ItemFilterType type);
    void OnAddToTrash();
    void OnWearCloth();
    void OnConsumeItem(const Item* item);
    void OnCollectSound(const Clip& clip);
    void OnStartCraftProcess(const Clip& craftSound);
    // CraftWindow::OnStartCraftProcess: the recipe's own sound, when it has one.
    void OnStartCraft(const Receipt* receipt);
    void OnOpenInventory();
    void OnCloseInventory();
    void OnStartAim(WeaponTypes type);
    void OnFinishAim(WeaponTypes type);
    void OnShoot(WeaponTypes type);
    void OnRifleReload();
    void OnShotgunReload();
    void OnPistolReload();
    void OnBulletHit(engine::Vector3 position);
    void OnArrowHit(engine::Vector3 position);
    void OnAddingFuel();
    void OnSleepButtonClicked();
    void OnCompleteQuest(const Quest* quest, int number);

    // Read-outs for tests.
    int footstepNumber() const { return _footstepNumber; }
    int hurtNumber() const { return _hurtNumber; }
    int addFuelNumber() const { return _addFuelNumber; }
    const std::vector<int>& footstepsRandomOrder() const { return _footstepsRandomOrder; }
    bool isJumping() const { return _isJumping; }
    bool isInitialized() const { return _isInitialized; }

    void Update() override;
    void OnDestroy() override;

protected:
    void AfterInit() override;

private:
    void Subscribe(bool on);
    void PlayNextOf(const Clips& set, int& cursor, float volume);
    void PlayRandomOf(const Clips& set);
    void ApplyMixer();

    engine::Ref<engine::AudioSource> _playerAudioSource;
    ClipSet _clips;
    float _lastConsumeSound = -1e9f;
    std::vector<int> _footstepsRandomOrder;
    int _footstepNumber = 0;
    int _hurtNumber = 0;
    int _addFuelNumber = 0;
    bool _isJumping = false;
    bool _isInitialized = false;
};
