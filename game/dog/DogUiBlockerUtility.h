#pragma once

// Whether anything keeps the player from dealing with the dog now. So far only the slot's running
// tutorial does; the dog's windows join when they exist.
class DogUiBlockerUtility {
public:
    static bool IsDogInteractionBlocked();
};
