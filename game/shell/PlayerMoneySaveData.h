#pragma once

// A money wallet: the global one of the save file and one per slot, each kept by source.
class PlayerMoneySaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
