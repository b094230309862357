#pragma once

// The slot's world containers, per scene.
class ContainersSaveData {
public:
    template <class A>
    void Serialize(A&) {}
};
