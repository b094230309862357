#pragma once
#include <string>

// The tuning of one kind of breakable or hittable object (a kind of tree, rock or crate). Shared
// by every object of that kind; the hit tuning grows with the breakables themselves.
class BreakableObjectSettings {
public:
    // Localisation key of the object's name.
    std::string ObjectName;

    // The name shown while the player looks at the object.
    std::string GetLocalName() const;

    template <class A>
    void Serialize(A& a) {
        a("ObjectName", ObjectName);
    }
};
