#pragma once
#include <string>
#include <utility>

// The saved state of one one-way world object (a tank once filled): its identifier in the scene
// and whether it was completed.
class InteractionObjectStateData {
public:
    std::string SaveID;
    bool IsCompleted = false;

    InteractionObjectStateData() = default;
    InteractionObjectStateData(std::string saveID, bool isCompleted)
        : SaveID(std::move(saveID)), IsCompleted(isCompleted) {}

    template <class A>
    void Serialize(A& a) {
        a("SaveID", SaveID);
        a("IsCompleted", IsCompleted);
    }
};
