#pragma once

// The slot's dog.
class DogSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
