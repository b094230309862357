/*
 * Plays the player's sound effects in answer to game events. AfterInit subscribes the handlers and
 * OnDestroy drops them; in between, an event reaches a handler, which picks a clip from the clip
 * set or by a content name and passes it to PlaySound, where the sound option is checked. Sets
 * with several clips are played in turn, in a shuffled order or at random, and bullet and arrow
 * hits get quieter with distance. SetClips has to come before the first event that should be
 * heard, since it also prepares the footstep order. Separately, Update copies the sound and music
 * options to the mixer groups.
 */
#include "game/shell/audio/SoundSystem.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/time/Tween.h"
#include "game/inventory/Collectable.h"
#include "game/inventory/CraftWindow.h"
#include "game/inventory/Food.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/player/FirstPersonCharacter.h"
#include "game/player/FirstPersonCharacterInput.h"
#include "game/player/HealthController.h"
#include "game/player/MobileController.h"
#include "game/player/NeedThought.h"
#include "game/player/PlayerHandsView.h"
#include "game/player/PlayerManager.h"
#include "game/player/SurfaceHandler.h"
#include "game/progression/QuestSystem.h"
#include "game/shell/EventBinding.h"
#include "game/shell/GlobalConstants.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/services/Settings.h"
#include "game/wildlife/Arrow.h"
#include "game/wildlife/ShootHandler.h"
#include "game/world/Bonfire.h"
#include "game/world/SleepUI.h"

namespace {
SoundSystem::Clip Load(const char* file) { return engine::AudioClip::LoadContent(std::string("audio/") + file); }
// Keeps the order of the names and adds one entry for each, so a clip's index is its position in
// the list.
SoundSystem::Clips LoadAll(std::initializer_list<const char*> files) {
    SoundSystem::Clips clips;
    for (const char* f : files) clips.push_back(Load(f));
    return clips;
}

bool IsBow(WeaponTypes type) { return type == WeaponTypes::Bow || type == WeaponTypes::CompoundBow; }
// All firearms share the rifle's aim sounds, so the aim handlers need just this test and IsBow. A
// knife passes neither and aims in silence.
bool IsFirearm(WeaponTypes type) {
    return type == WeaponTypes::Pistol || type == WeaponTypes::Rifle || type == WeaponTypes::Shotgun;
}
}  // namespace

SoundSystem::ClipSet SoundSystem::ContentClips() {
    ClipSet c;
    c.footsteps = LoadAll({"footstep_snow_1.wav", "footstep_snow_2.wav"});
    c.hurts = LoadAll({"hurt_1.wav", "hurt_2.wav", "hurt_3.wav"});
    c.whoosh = Load("whoosh.wav");
    c.addFuel = LoadAll({"add_fuel_1.wav", "add_fuel_2.wav"});
    c.openContainer = Load("open_container.wav");
    c.startSleep = Load("start_sleep.wav");
    c.onWearCloth = Load("wear_cloth.wav");
    c.onCollect = Load("pickup.wav");
    c.questComplete = Load("quest_complete.wav");
    c.openInventory = Load("inventory_open.wav");
    c.closeInventory = Load("inventory_close.wav");
    c.click = Load("click.wav");
    // The order matters: OnLowValue uses the numeric value of NeedTypes as the index, so value 0
    // plays the temperature clip and value 3 the hunger clip. Reordering the enum means reordering
    // this list.
    c.onLowNeeds = {Load("low_temperature.wav"), Load("low_energy.wav"), Load("low_thirst.wav"),
                    Load("low_hunger.wav")};
    c.rifleStartAim = Load("rifle_aim_start.wav");
    c.rifleFinishAim = Load("rifle_aim_finish.wav");
    c.bowStartAim = Load("bow_aim_start.wav");
    c.bowFinishAim = Load("bow_aim_finish.wav");
    c.rifleShot = LoadAll({"rifle_shot_1.wav", "rifle_shot_2.wav"});
    c.pistolShot = LoadAll({"pistol_shot_1.wav", "pistol_shot_2.wav"});
    c.shotgunShot = LoadAll({"shotgun_shot_1.wav", "shotgun_shot_2.wav"});
    c.bowShot = LoadAll({"bow_shot_1.wav", "bow_shot_2.wav"});
    c.rifleReload = Load("rifle_reload.wav");
    c.pistolReload = Load("pistol_reload.wav");
    c.shotgunReload = Load("shotgun_reload.wav");
    c.rifleBulletHit = Load("bullet_hit.wav");
    c.bowBulletHit = Load("arrow_hit.wav");
    c.inventoryStartDrag = Load("drag_start.wav");
    c.inventoryFinishDrag = Load("drag_finish.wav");
    c.inventoryTrashItem = Load("trash_item.wav");
    c.inventoryRepairCloth = Load("repair_cloth.wav");
    c.inventoryRepairTool = Load("repair_tool.wav");
    c.inventoryRepairWeapon = Load("repair_weapon.wav");
    return c;
}

// Lowercases the name, checks its characters and builds the path from it. "Dry_Meat2" becomes
// audio/dry_meat2.wav, while "meat.wav" gives null because a dot is not accepted. File names for
// these sounds must therefore be lowercase letters, digits and underscores. Craft sounds go
// through here as well.
SoundSystem::Clip SoundSystem::ConsumeClip(const std::string& name) {
    if (name.empty()) return nullptr;
    std::string file;
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char ch : name) file += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // Names come from the item content; anything that could leave the audio folder is no clip.
    if (!std::all_of(file.begin(), file.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; }))
        return nullptr;
    return engine::AudioClip::LoadContent("audio/" + file + ".wav");
}

// Takes the squared distance, so callers need no square root. Up to about 7 units the cap holds
// the volume at 1; at 10 units it is 50 / 100 = 0.5, and at 20 units 50 / 400 = 0.125.
float SoundSystem::DistanceVolume(float sqrDistance) {
    // Written as a negated comparison so that NaN also ends here with full volume, along with
    // zero, which would otherwise be a divisor.
    if (!(sqrDistance > 0.0f)) return 1.0f;
    return std::min(50.0f / sqrDistance, 1.0f);
}

// Static, so a button needs no reference to the service. It goes through PlaySound, so clicks
// follow the sound option too.
void SoundSystem::TryToClick() {
    if (SoundSystem* system = Instance(); system && !system->IsDestroyed()) system->PlaySound(system->_clips.click, 1.0f);
}

bool SoundSystem::IsActive() const { return Settings::Current().Sound; }

// The handlers all end here, so the sound option and missing clips are dealt with in one place. A
// sound asked for while the option is off is dropped, not kept for later. One-shots overlap, so a
// new effect does not cut off the one before it.
void SoundSystem::PlaySound(const Clip& clip, float volume) {
    if (!IsActive() || !clip) return;
    if (auto* source = _playerAudioSource.Get()) source->PlayOneShot(clip, volume);
}

void SoundSystem::SetPlayerAudioSource(engine::AudioSource* source) { _playerAudioSource = source; }

void SoundSystem::SetClips(ClipSet clips) {
    _clips = std::move(clips);
    _footstepNumber = _hurtNumber = _addFuelNumber = 0;
    // Builds the play order for the new footsteps; without it the order would keep its old size
    // and OnFootStep would stay silent on a mismatch. The argument is the very field that
    // OnChangeSurface assigns to, which is fine because a vector may be copied onto itself.
    OnChangeSurface(_clips.footsteps);
}

void SoundSystem::AfterInit() {
    SingletonBehaviourDontDestroy<SoundSystem>::AfterInit();
    Subscribe(true);
}

void SoundSystem::OnDestroy() {
    // The flag is set by Subscribe itself, so an object destroyed before AfterInit has nothing to
    // unsubscribe.
    if (_isInitialized) Subscribe(false);
}

// The options decide the whole mix too, so scene ambience (the wind) goes quiet with the sound
// and music stops with either switch, wherever the switch was changed.
void SoundSystem::ApplyMixer() {
    const SettingsData& options = Settings::Current();
    engine::AudioMixer::SetMuted(engine::AudioGroup::Sound, !options.Sound);
    // Music needs both switches: with Sound off and Music on, the music group is still muted.
    engine::AudioMixer::SetMuted(engine::AudioGroup::Music, !(options.Sound && options.Music));
}

// The options are read again on each update, so code that changes a switch does not have to notify
// this class.
void SoundSystem::Update() { ApplyMixer(); }

// One list serves both directions, so a handler added here is also removed on destruction. The
// handlers for outside damage, containers, dragging, repairs and consuming are not in it and sound
// only when called directly.
void SoundSystem::Subscribe(bool on) {
    BindEvent(on, InventoryManager::OnAddToTrash, this, ENGINE_METHOD(SoundSystem::OnAddToTrash));
    BindEvent(on, InventoryManager::OnWearCloth, this, ENGINE_METHOD(SoundSystem::OnWearCloth));
    BindEvent(on, InventoryView::OnOpenInventory, this, ENGINE_METHOD(SoundSystem::OnOpenInventory));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(SoundSystem::OnCloseInventory));
    BindEvent(on, ShootHandler::OnStartAim, this, ENGINE_METHOD(SoundSystem::OnStartAim));
    BindEvent(on, ShootHandler::OnFinishAim, this, ENGINE_METHOD(SoundSystem::OnFinishAim));
    BindEvent(on, ShootHandler::OnShoot, this, ENGINE_METHOD(SoundSystem::OnShoot));
    BindEvent(on, ShootHandler::OnRifleReload, this, ENGINE_METHOD(SoundSystem::OnRifleReload));
    BindEvent(on, ShootHandler::OnShotgunReload, this, ENGINE_METHOD(SoundSystem::OnShotgunReload));
    BindEvent(on, ShootHandler::OnPistolReload, this, ENGINE_METHOD(SoundSystem::OnPistolReload));
    // The three firearms share one handler, and so one hit sound.
    BindEvent(on, ShootHandler::OnRifleBulletHit, this, ENGINE_METHOD(SoundSystem::OnBulletHit));
    BindEvent(on, ShootHandler::OnPistolBulletHit, this, ENGINE_METHOD(SoundSystem::OnBulletHit));
    BindEvent(on, ShootHandler::OnShotgunBulletHit, this, ENGINE_METHOD(SoundSystem::OnBulletHit));
    BindEvent(on, Arrow::OnHit, this, ENGINE_METHOD(SoundSystem::OnArrowHit));
    BindEvent(on, Bonfire::OnAddingFuel, this, ENGINE_METHOD(SoundSystem::OnAddingFuel));
    BindEvent(on, SleepUI::OnSleepButtonClicked, this, ENGINE_METHOD(SoundSystem::OnSleepButtonClicked));
    BindEvent(on, QuestSystem::OnCompleteQuest, this, ENGINE_METHOD(SoundSystem::OnCompleteQuest));
    BindEvent(on, SurfaceHandler::OnChangeSurface, this, ENGINE_METHOD(SoundSystem::OnChangeSurface));
    BindEvent(on, FirstPersonCharacter::OnFootStep, this, ENGINE_METHOD(SoundSystem::OnFootStep));
    BindEvent(on, FirstPersonCharacterInput::OnJump, this, ENGINE_METHOD(SoundSystem::OnJump));
    BindEvent(on, NeedThought::OnLowValue, this, ENGINE_METHOD(SoundSystem::OnLowValue));
    BindEvent(on, Collectable::OnCollectSound, this, ENGINE_METHOD(SoundSystem::OnCollectSound));
    BindEvent(on, PlayerHandsView::OnStartHitSignal, this, ENGINE_METHOD(SoundSystem::OnStartHitSignal));
    // The event shares its name with the handler OnStartCraftProcess, but it carries a recipe and
    // not a clip, so it is bound to OnStartCraft, which finds the clip and passes it on.
    BindEvent(on, CraftWindow::OnStartCraftProcess, this, ENGINE_METHOD(SoundSystem::OnStartCraft));
    _isInitialized = on;
}

// The cursor moves whether or not the clip is heard, so turning sound back on continues the
// sequence where it would have been.
void SoundSystem::PlayNextOf(const Clips& set, int& cursor, float volume) {
    // An empty set has to leave here, since the next line would divide by zero.
    if (set.empty()) return;
    // The cursor advances before playing, so after a reset to 0 a set of three plays index 1, 2, 0
    // and then 1 again. A set of one keeps playing index 0.
    cursor = (cursor + 1) % static_cast<int>(set.size());
    PlaySound(set[static_cast<size_t>(cursor)], volume);
}

// Relies on Range leaving out its upper bound: for two clips it gives 0 or 1. Each draw is
// independent, so the same clip can come twice in a row.
void SoundSystem::PlayRandomOf(const Clips& set) {
    if (set.empty()) return;
    PlaySound(set[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(set.size())))], 1.0f);
}

// Replaces the footstep clips and shuffles their order. For three clips the order starts as 0, 1,
// 2; if the first swap picks place 0 it becomes 2, 1, 0, and the second swap, which can pick
// nothing but place 0, gives 1, 2, 0. Two clips always end as 1, 0. The order then repeats
// unchanged until the next surface.
void SoundSystem::OnChangeSurface(const Clips& footsteps) {
    _clips.footsteps = footsteps;
    _footstepNumber = 0;
    const int n = static_cast<int>(footsteps.size());
    _footstepsRandomOrder.resize(static_cast<size_t>(n));
    // Starting from each index once is what makes the result a permutation, as swaps neither lose
    // nor repeat an index.
    for (int i = 0; i < n; ++i) _footstepsRandomOrder[static_cast<size_t>(i)] = i;
    // Each element swaps with one strictly before it, so the order is a single cycle and no clip
    // keeps its place.
    for (int i = n - 1; i >= 1; --i)
        std::swap(_footstepsRandomOrder[static_cast<size_t>(i)],
                  _footstepsRandomOrder[static_cast<size_t>(engine::Random::Range(0, i))]);
}

void SoundSystem::OnFootStep(engine::Vector3) {
    // No steps are heard in the air; OnJump sets this flag and clears it after the jump's
    // duration.
    if (_isJumping) return;
    if (engine::Time::timeSinceLevelLoad() < GlobalConstants::DELAY_10) return;
    const int n = static_cast<int>(_footstepsRandomOrder.size());
    // The order holds indices into the clips, so the two must match in size for the lookup below
    // to stay in range. The test for zero protects the modulo.
    if (n == 0 || _clips.footsteps.size() != _footstepsRandomOrder.size()) return;
    // The cursor walks the shuffled order, not the clips. With two clips and the order 1, 0, the
    // first step moves to place 1 and plays clip 0, the next plays clip 1. No clip follows itself
    // unless it is the only one.
    _footstepNumber = (_footstepNumber + 1) % n;
    PlaySound(_clips.footsteps[static_cast<size_t>(_footstepsRandomOrder[static_cast<size_t>(_footstepNumber)])],
              FootstepVolume);
}

void SoundSystem::OnJump(float duration) {
    _isJumping = true;
    // The delayed call can outlive this object, so it holds a Ref and checks it instead of
    // capturing this.
    engine::Ref<SoundSystem> self(this);
    engine::Tween::DelayedCall(
        duration,
        [self] {
            if (auto* s = self.Get()) s->_isJumping = false;
        },
        true);
}

void SoundSystem::OnGettingOutsideDamage() { PlayNextOf(_clips.hurts, _hurtNumber, HurtVolume); }

void SoundSystem::OnLowValue(NeedTypes type) {
    // Warnings are held back during the tutorial. Without a save system they play as usual.
    if (SaveSystem* saves = SaveSystem::Instance(); saves && saves->IsActiveTutorial()) return;
    const int index = static_cast<int>(type);
    // The enum value is used directly as an array index, so a need without a clip of its own must
    // be stopped here.
    if (index < 0 || index >= static_cast<int>(_clips.onLowNeeds.size())) return;
    PlaySound(_clips.onLowNeeds[static_cast<size_t>(index)], 1.0f);
}

void SoundSystem::OnStartHitSignal() { PlaySound(_clips.whoosh, 1.0f); }
void SoundSystem::OnOpenContainer() { PlaySound(_clips.openContainer, 1.0f); }
void SoundSystem::OnStartDrag() { PlaySound(_clips.inventoryStartDrag, 1.0f); }
void SoundSystem::OnFinishDrag() { PlaySound(_clips.inventoryFinishDrag, 1.0f); }

void SoundSystem::OnRepair(ItemFilterType type) {
    switch (type) {
        case ItemFilterType::Instrument: PlaySound(_clips.inventoryRepairTool, 1.0f); break;
        case ItemFilterType::Weapon: PlaySound(_clips.inventoryRepairWeapon, 1.0f); break;
        case ItemFilterType::Cloth: PlaySound(_clips.inventoryRepairCloth, 1.0f); break;
        // Other kinds of item are repaired without a sound.
        default: break;
    }
}

void SoundSystem::OnAddToTrash() { PlaySound(_clips.inventoryTrashItem, 1.0f); }
void SoundSystem::OnWearCloth() { PlaySound(_clips.onWearCloth, 1.0f); }

void SoundSystem::OnConsumeItem(const Item* item) {
    // A dynamic_cast of null gives null, so the check below covers a missing item as well as one
    // that is not food.
    const auto* food = dynamic_cast<const Food*>(item);
    if (!food) return;
    const float now = engine::Time::time();
    // Limits eating sounds to one in just over a second. After a sound at 10.0 s, an item at 10.6
    // s is silent and does not move the stamp, so one at 11.2 s is heard. The very low starting
    // stamp lets the first one through.
    if (!(now - _lastConsumeSound > MinDelayBetweenConsuming)) return;
    // Stamped before the clip is looked up, so a food without a usable sound, or one eaten with
    // sound off, starts the delay too.
    _lastConsumeSound = now;
    PlaySound(ConsumeClip(food->ConsumeSound), 1.0f);
}

// A collected thing may bring its own clip; the common pickup sound stands in when it brings none.
void SoundSystem::OnCollectSound(const Clip& clip) { PlaySound(clip ? clip : _clips.onCollect, 1.0f); }
void SoundSystem::OnStartCraftProcess(const Clip& craftSound) { PlaySound(craftSound, 1.0f); }

void SoundSystem::OnStartCraft(const Receipt* receipt) {
    if (!receipt || receipt->CraftSound.empty()) return;
    // The name comes from the recipe content: read as safely as a food's sound.
    if (Clip clip = ConsumeClip(receipt->CraftSound)) OnStartCraftProcess(clip);
}
void SoundSystem::OnOpenInventory() { PlaySound(_clips.openInventory, InventoryVolume); }
void SoundSystem::OnCloseInventory() { PlaySound(_clips.closeInventory, InventoryVolume); }

void SoundSystem::OnStartAim(WeaponTypes type) {
    if (IsBow(type)) PlaySound(_clips.bowStartAim, 1.0f);
    else if (IsFirearm(type)) PlaySound(_clips.rifleStartAim, 1.0f);
}

// By the weapon in hand, not the announced one: the aim ends with what the player holds.
void SoundSystem::OnFinishAim(WeaponTypes) {
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    const Item* active = inventory ? inventory->ActiveItem() : nullptr;
    // Null carries through the chain above, so one test below covers no player, no inventory,
    // nothing in hand and an item that is not a weapon.
    const auto* weapon = dynamic_cast<const Weapon*>(active);
    if (!weapon) return;
    if (IsBow(weapon->WeaponType)) PlaySound(_clips.bowFinishAim, 1.0f);
    else if (IsFirearm(weapon->WeaponType)) PlaySound(_clips.rifleFinishAim, 1.0f);
}

// There is no default case, so a compiler can warn when a new weapon type is not handled. The
// knife is listed to show that its silence is intended here; the swing sound comes from
// OnStartHitSignal.
void SoundSystem::OnShoot(WeaponTypes type) {
    switch (type) {
        case WeaponTypes::Pistol: PlayRandomOf(_clips.pistolShot); break;
        case WeaponTypes::Rifle: PlayRandomOf(_clips.rifleShot); break;
        case WeaponTypes::Shotgun: PlayRandomOf(_clips.shotgunShot); break;
        case WeaponTypes::Bow:
        case WeaponTypes::CompoundBow: PlayRandomOf(_clips.bowShot); break;
        case WeaponTypes::Knife: break;
    }
}

void SoundSystem::OnRifleReload() { PlaySound(_clips.rifleReload, 1.0f); }
void SoundSystem::OnShotgunReload() { PlaySound(_clips.shotgunReload, 1.0f); }
void SoundSystem::OnPistolReload() { PlaySound(_clips.pistolReload, 1.0f); }

namespace {
// The player's position; without a player, the ear of the sound device.
engine::Vector3 PlayerPosition() {
    if (PlayerManager* player = PlayerManager::Instance(); player && !player->IsDestroyed())
        return player->transform()->position();
    // Without a device either, the default vector is returned, so callers get a position in every
    // case.
    if (auto* device = engine::AudioDevice::Current()) return device->listenerPosition();
    return {};
}
// Left squared because DistanceVolume expects it so. A hit 6 units to the side and 8 ahead gives
// 36 + 64 = 100, and so half volume.
float SqrDistanceToPlayer(engine::Vector3 p) {
    const engine::Vector3 d = p - PlayerPosition();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

// The prefab's source is 2D and does not fade with distance by itself, so distance is expressed
// through the volume alone.
void SoundSystem::OnBulletHit(engine::Vector3 position) {
    PlaySound(_clips.rifleBulletHit, DistanceVolume(SqrDistanceToPlayer(position)));
}

void SoundSystem::OnArrowHit(engine::Vector3 position) {
    PlaySound(_clips.bowBulletHit, DistanceVolume(SqrDistanceToPlayer(position)));
}

// With the two fuel clips the sounds alternate, starting with the second.
void SoundSystem::OnAddingFuel() { PlayNextOf(_clips.addFuel, _addFuelNumber, 1.0f); }
void SoundSystem::OnSleepButtonClicked() { PlaySound(_clips.startSleep, 1.0f); }
void SoundSystem::OnCompleteQuest(const Quest*, int) { PlaySound(_clips.questComplete, 1.0f); }
