/*
 * Turns a lifetime into wear: 2 days spread FullCondition over 2880 minutes, while 0 keeps
 * LossPerMinute.
 */
#include "game/inventory/Cloth.h"

#include "game/inventory/Slot.h"

void Cloth::OnValidate() {
    if (DaysToFullDestroy != 0.0f) LossPerMinute = Slot::FullCondition / (DaysToFullDestroy * 24.0f * 60.0f);
}
