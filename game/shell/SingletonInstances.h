#pragma once

// Knows every singleton type that has registered an instance, so that the whole set can be
// forgotten at once: a test between cases, the front end before its World goes away. The game
// itself forgets services one by one with ClearInstance.
class SingletonInstances {
public:
    // Called by SingletonBehaviour<T> the first time a T registers.
    static void Track(void (*clear)());
    // ClearInstance of every tracked type.
    static void ClearAll();
};
