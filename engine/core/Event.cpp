/*
 * Writes one log warning naming a handler whose destroyed owner never unsubscribed.
 */
#include "engine/core/Event.h"

#include "engine/core/Log.h"

namespace engine {

void LogDroppedHandler(const std::string& handler) {
    Log::Warning("[Event] " + handler + " dropped: its owner was destroyed without unsubscribing");
}

}  // namespace engine
