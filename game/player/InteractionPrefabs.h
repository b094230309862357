#pragma once

// "InteractionObjectsHandler".
void RegisterInteractionPrefabs();
