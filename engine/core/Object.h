#pragma once
#include <memory>
#include <string>

namespace engine {

class World;

// Base of everything that lives in a World: game objects and components. The instance id is
// unique for the process and never reused, so registries can sort by it.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return instanceId_; }
    // True once the object has been destroyed. Memory may still be held (by a singleton's
    // registration, say), but every Ref to it reads as empty from then on.
    bool IsDestroyed() const { return destroyed_; }

protected:
    Object();

private:
    friend class World;
    friend class GameObject;
    int instanceId_;
    bool destroyed_ = false;
};

}  // namespace engine
