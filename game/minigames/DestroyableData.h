#pragma once
#include <vector>

// The slot's winch: which of the ropes holding it are cut (in the holder's order), whether the
// fallen winch was picked up, and whether the story's end has taken its item back. Records written
// before the last two existed read them as false.
class DestroyableData {
public:
    bool IsInitialized = false;
    std::vector<bool> IsDestroyedPart;
    bool IsTaken = false;
    bool IsStoryEndHandled = false;

    template <class A>
    void Serialize(A& a) {
        a("IsInitialized", IsInitialized);
        a("IsDestroyedPart", IsDestroyedPart);
        a("IsTaken", IsTaken);
        a("IsStoryEndHandled", IsStoryEndHandled);
    }
};
