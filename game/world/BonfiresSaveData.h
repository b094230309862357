#pragma once

// The slot's bonfires, per scene.
class BonfiresSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
