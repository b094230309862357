/*
 * Passes a fall on from one tree to the next. A colliding object that carries a FallingTree leads
 * to its tree; if that one is down and this one stands, Catch fells this one through the ordinary
 * Tree::Hit and GiveResources pays out its yield.
 */
#include "game/world/TreeCatcher.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/text/Localization.h"
#include "game/inventory/InventoryManager.h"
#include "game/player/PlayerManager.h"
#include "game/world/BreakableObjectSettings.h"
#include "game/world/FallingTree.h"
#include "game/world/Tree.h"

namespace {
constexpr const char* NotEnoughSpaceThought = "Thought_NotEnoughSpaceInInventory";
}

void TreeCatcher::Awake() { _tree = GetComponent<::Tree>(); }

void TreeCatcher::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.gameObject) Catch(collision.gameObject);
}

void TreeCatcher::Catch(engine::GameObject* trunk) {
    const FallingTree* falling = trunk ? trunk->GetComponent<FallingTree>() : nullptr;
    ::Tree* other = falling ? falling->Tree() : nullptr;
    ::Tree* own = _tree.Get();
    // Requiring one tree down and the other standing also rules out this tree's own trunk, and
    // later contacts after the fall pay nothing more.
    if (!other || other->IsAlive() || !own || !own->IsAlive()) return;
    // Infinite damage exceeds any finite health, so one blow is enough.
    HitData hit(trunk, trunk->transform()->position(), std::numeric_limits<float>::infinity());
    own->Hit(hit);
    GiveResources();
}

void TreeCatcher::GiveResources() {
    const ::Tree* own = _tree.Get();
    const BreakableObjectSettings* settings = own ? own->GetSettings() : nullptr;
    PlayerManager* player = PlayerManager::Instance();
    InventoryManager* inventory = player ? player->Inventory() : nullptr;
    if (!settings || !inventory || settings->GivenChances.empty()) return;
    // Whole-number division, taken from the Easy health at every difficulty: 100 health over 3
    // chances gives 3 x 33, so 33 of each item. The check above keeps the divisor from being zero.
    const int count = settings->GetHealth(Difficulties::Easy) / static_cast<int>(settings->GivenChances.size());
    if (count <= 0) return;
    for (const Item* item : settings->GivenItems) {
        // An item too heavy is passed over, and lighter ones after it still get their turn.
        if (!inventory->HasFreeWeightToAdd(item, count)) continue;
        // The weight allows it but the grid may be full: the player is told, as a refused pick-up
        // tells him, instead of the wood vanishing without a word.
        if (!inventory->Add(item, count, 100.0f))
            InventoryManager::OnCallThought.Invoke(engine::Localization::Current().Get(NotEnoughSpaceThought));
    }
}
