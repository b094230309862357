#pragma once
#include <string>

// The two ends of a scene move, by scene name. Kept beside the save tree but not part of it.
class TransitionSceneData {
public:
    std::string From;
    std::string To;

    template <class A>
    void Serialize(A& a) {
        a("From", From);
        a("To", To);
    }
};
