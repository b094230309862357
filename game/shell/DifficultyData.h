#pragma once

// A slot's play mode and difficulty, and the coefficients derived from them.
class DifficultyData {
public:
    template <class A>
    void Serialize(A&) {}
};
