#pragma once
#include <optional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/shell/Interactable.h"
#include "game/world/BonfireSaveData.h"
#include "game/world/BonfireSettingsSO.h"
#include "game/world/BonfireView.h"

// A fire the player builds or finds. Its one quantity, its health, is the burn time left in game
// minutes: it starts at the settings' start time, burns a minute per game minute (skips included),
// grows with fuel up to a cap, and the fire is out at 0. Out and unfed for two days, it goes once
// the player is away from it, unless it stands in the scene by design or belongs to a building.
//
// A fire placed in a scene by design carries a stable id from the scene file: it is not lit when
// the scene starts, joins the scene's saved fires on its first feed, and a saved record with its id
// binds to it at load.
class Bonfire : public Interactable {
public:
    static constexpr float RemovalDistanceFromPlayer = 30.0f;
    // Feeding is refused from this share of the cap on: the fuel would be wasted.
    static constexpr float FullShare = 0.99f;

    // Fuel was accepted by a fire.
    static inline engine::Event<> OnAddingFuel;
    // A fire began (Init) or a scene fire was first fed; the scene's handler lists it.
    static inline engine::Event<Bonfire*> OnCreateBonfire;
    // A fire is being removed.
    static inline engine::Event<Bonfire*> OnDestroyBonfire;

    // A dead fire was given health (also 0 minutes).
    engine::Event<> OnAlive;
    // The burn time reached 0 by burning or by the blizzard's clamp.
    engine::Event<> OnDeath;
    // Every change of the burn time, also adding 0.
    engine::Event<> OnChangeHealth;

    Bonfire();

    float Health() const { return _data->Health; }
    float MaxHealth() const { return GetCurrentMaxHealth(); }
    float RelativeHealth() const;
    bool IsAlive() const { return Health() > 0.0f; }
    bool IsDead() const { return !IsAlive(); }
    BonfireTypes BonfireType() const { return _settings ? _settings->Type : _bonfireType; }
    const BonfireSettingsSO* Setting() const { return _settings.get(); }
    const std::shared_ptr<BonfireSaveData>& Data() const { return _data; }
    bool IsPreloadedBonfire() const { return _isPreloadedBonfire; }
    const std::string& SceneId() const { return _data->Id; }

    // The cap: the settings' maximum times the campfire skill, rounded up, and no more than a
    // raging blizzard lets the fire hold.
    float GetCurrentMaxHealth() const;
    // One unit of fuel; false (nothing used) when the fire is at least 99 % full.
    bool TryAddHealth(BonfireFuelTypes type);
    void AddHealth(int addedHealth, bool shouldRefreshLastInteraction);

    // Lights a fire made in play with the start time and announces it.
    virtual void Init();
    // Adopts a saved record: the fire burned on for the minutes the player spent away.
    virtual void Load(std::shared_ptr<BonfireSaveData> data);
    // The record with the pose and the clock's minute of this save.
    std::shared_ptr<BonfireSaveData> GetSaveData();
    // A blizzard lowered the cap: the burn time follows it down.
    void ApplyBlizzardClamp();
    void SynchronizeViewState();
    // Shrinks the fire away and tells the handler; a building's fire is left alone.
    void Destroy();

    std::string GetCursorName() const;
    std::string GetName() override { return GetCursorName(); }
    void InitFocus() override;
    void LostFocus() override;

    // Prefab set-up. A scene fire is marked before it wakes.
    void SetView(BonfireView* view);
    BonfireView* View() const { return _view.Get(); }
    void SetSettings(std::shared_ptr<const BonfireSettingsSO> settings) { _settings = std::move(settings); }
    void SetBonfireType(BonfireTypes type) { _bonfireType = type; }
    void SetPreloaded(std::string sceneId);
    // Burn minutes a fire made in play starts with instead of the settings' start time.
    void SetStartHealth(float minutes) { _startHealth = minutes; }
    // Sets the burn time directly (tools and tests), telling the listeners like a change in play.
    void SetHealth(float minutes);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnNewMinute(int minute);
    void OnNewHour(int hour);
    void StorePivot();
    void ApplyPivot();
    void StorePose();

    engine::Ref<BonfireView> _view;
    std::shared_ptr<const BonfireSettingsSO> _settings;
    bool _isPreloadedBonfire = false;
    // The pivot's yaw when a record without a yaw of its own was applied (the template's): while
    // the pivot keeps it, the record is written back as it came.
    std::optional<float> _yawWithoutRecord;
    // A scene fire that took a saved record or joined the handler's list.
    bool _isListed = false;
    bool _isRemoved = false;
    BonfireTypes _bonfireType = BonfireTypes::Bonfire;
    float _startHealth = -1.0f;
    std::shared_ptr<BonfireSaveData> _data = std::make_shared<BonfireSaveData>();
};
