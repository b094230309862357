#pragma once
#include "engine/core/Event.h"

// Whether the player stands in a closed room of built walls. So far only the two announcements
// that warmth and the weather listen to; finding the room comes with construction.
class ConstructionRoomChecker {
public:
    static inline engine::Event<> OnEnterClosedRoom;
    static inline engine::Event<> OnExitClosedRoom;
};
