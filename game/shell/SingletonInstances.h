#pragma once

// Knows every singleton type that has registered an instance, so that the whole set can be
// forgotten at once: a test between cases, the front end before its World goes away. The game
// itself forgets services one by one with ClearInstance.
class SingletonInstances {
public:
    // Called by SingletonBehaviour<T> the first time a T registers. `releaseIfDestroyed` runs after
    // every scene unload: an instance whose object went with its scene is forgotten then.
    static void Track(void (*clear)(), void (*releaseIfDestroyed)());
    // ClearInstance of every tracked type.
    static void ClearAll();
};
