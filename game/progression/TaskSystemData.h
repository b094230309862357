#pragma once

// The slot's task chain.
class TaskSystemData {
public:
    template <class A>
    void Serialize(A&) {}
};
