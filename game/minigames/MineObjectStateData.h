#pragma once
#include <string>
#include <utility>

// The saved state of one mine object (an entrance, a fuse, a storage door): its save identifier in
// the scene and whether it was opened or destroyed.
class MineObjectStateData {
public:
    std::string SaveID;
    bool IsCompleted = false;

    MineObjectStateData() = default;
    MineObjectStateData(std::string saveID, bool isCompleted) : SaveID(std::move(saveID)), IsCompleted(isCompleted) {}

    template <class A>
    void Serialize(A& a) {
        a("SaveID", SaveID);
        a("IsCompleted", IsCompleted);
    }
};
