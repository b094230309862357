#pragma once

// A part of an animal that has its own say at the start of the death routine (the body falling
// with physics, for one).
class IDeathHandler {
public:
    virtual ~IDeathHandler() = default;
    virtual void OnDeath() = 0;
};
