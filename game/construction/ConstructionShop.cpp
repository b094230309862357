/*
 * Counts requests for the shop and logs just the first.
 */
#include "game/construction/ConstructionShop.h"

#include "engine/core/Log.h"

void ConstructionShop::Init() {
    if (_timesAsked++ == 0) engine::Log::Info("[ConstructionShop] the kit shop has no window yet");
}
