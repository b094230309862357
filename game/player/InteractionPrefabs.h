#pragma once

// "InteractionObjectsHandler", "HingeDoor" and "InteractiveDoor".
void RegisterInteractionPrefabs();
