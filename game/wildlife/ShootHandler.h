#pragma once
#include "engine/core/Event.h"
#include "engine/core/Vector3.h"
#include "game/inventory/Weapon.h"
#include "game/progression/PlayerActionsTypes.h"

// The player's ranged-weapon handler. So far only its announcements, which sounds and other
// listeners answer.
class ShootHandler {
public:
    // A weapon's own screens (the ammunition choice) open and close over the game.
    static inline engine::Event<> OnOpenInventoryEvent;
    static inline engine::Event<> OnCloseInventoryEvent;
    static inline engine::Event<WeaponTypes> OnStartAim;
    static inline engine::Event<WeaponTypes> OnFinishAim;
    static inline engine::Event<WeaponTypes> OnShoot;
    // The player's aim and shot as the tutorial counts them: StartAim, Shot, FinishAim.
    static inline engine::Event<PlayerActionsTypes> OnStartAimAction;
    // Every ranged shot of the player, with the weapon that fired; animals within its sound hear it.
    static inline engine::Event<const Weapon*> OnShotFromWeapon;
    static inline engine::Event<> OnRifleReload;
    static inline engine::Event<> OnShotgunReload;
    static inline engine::Event<> OnPistolReload;
    // Where a bullet of that weapon hit.
    static inline engine::Event<engine::Vector3> OnRifleBulletHit;
    static inline engine::Event<engine::Vector3> OnPistolBulletHit;
    static inline engine::Event<engine::Vector3> OnShotgunBulletHit;
};
