/*
 * Makes the game's prefabs known to the engine by calling one registration function for each game
 * area; no prefab is described here. The order of the calls matters where one area's hook hands
 * components on, as the wildlife one does, so that call has to stay behind the pick-ups.
 * KELVARO_DEVELOPER_TOOLS guards both the tools header and the last step; where the macro is
 * undefined the preprocessor reads it as 0 and takes the leave-out branch.
 */
#include "game/GamePrefabs.h"

#include "engine/scene/PrefabRegistry.h"
#include "game/DeveloperPrefabs.h"
#include "game/construction/ConstructionPrefabs.h"
#include "game/dog/DogPrefabs.h"
#include "game/inventory/CollectablePrefabs.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/minigames/MiniGamePrefabs.h"
#include "game/monetisation/MonetisationPrefabs.h"
#include "game/player/InteractionPrefabs.h"
#include "game/player/PlayerPrefabs.h"
#include "game/progression/PlatformReportPrefabs.h"
#include "game/progression/ProgressionPrefabs.h"
#include "game/shell/scenes/ControllerPrefabs.h"
#include "game/shell/scenes/ShellPrefabs.h"
#include "game/shell/audio/SoundPrefabs.h"
#include "game/shell/windows/WindowPrefabs.h"
#include "game/ui/HudPrefabs.h"
#include "game/ui/MainMenuPrefabs.h"
#include "game/ui/TransitionPrefabs.h"
#include "game/vehicles/VehiclePrefabs.h"
#include "game/wildlife/CombatPrefabs.h"
#include "game/wildlife/WildlifePrefabs.h"
#include "game/world/BreakablePrefabs.h"
#include "game/world/LookPrefabs.h"
#include "game/world/WorldPrefabs.h"
#if KELVARO_DEVELOPER_TOOLS
#include "game/tools/ToolPrefabs.h"
#endif

void RegisterGamePrefabs() {
    RegisterInventoryPrefabs();
    RegisterPlayerPrefabs();
    RegisterCollectablePrefabs();
    // After the pick-ups, for the same reason: its dump hook hands other components on.
    RegisterWildlifePrefabs();
    RegisterCombatPrefabs();
    RegisterShellPrefabs();
    RegisterControllerPrefabs();
    RegisterWindowPrefabs();
    RegisterSoundPrefabs();
    RegisterWorldPrefabs();
    RegisterBreakablePrefabs();
    RegisterLookPrefabs();
    RegisterHudPrefabs();
    RegisterMainMenuPrefabs();
    RegisterInteractionPrefabs();
    RegisterTransitionPrefabs();
    RegisterProgressionPrefabs();
    RegisterPlatformReportPrefabs();
    RegisterConstructionPrefabs();
    RegisterMonetisationPrefabs();
    RegisterVehiclePrefabs();
    RegisterDogPrefabs();
    RegisterMiniGamePrefabs();
#if KELVARO_DEVELOPER_TOOLS
    RegisterToolPrefabs();
#else
    // A prefab added to the tools needs its name in this list too. The array's size is fixed at 10
    // and must grow with it; a size above the number of names would pass null pointers here.
    for (const char* name : DeveloperPrefabNames) engine::PrefabRegistry::LeaveOut(name);
#endif
}
