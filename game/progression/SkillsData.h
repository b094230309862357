#pragma once

// The slot's learnt skills.
class SkillsData {
public:
    template <class A>
    void Serialize(A&) {}
};
