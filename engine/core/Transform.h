#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of a GameObject relative to its parent, and the ordered list of
// its children. World values are derived from the parent chain on every read.
class Transform : public Component {
public:
    Transform() = default;

    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    // Product of the scales up the chain (exact for unrotated or uniformly scaled parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

    Vector3 TransformPoint(Vector3 p) const;
    Vector3 InverseTransformPoint(Vector3 p) const;
    Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const;
    Vector3 InverseTransformVector(Vector3 v) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    void Rotate(Vector3 eulers, Space space = Space::Self);
    void Rotate(Vector3 axis, float angle, Space space = Space::Self);
    void RotateAround(Vector3 point, Vector3 axis, float angle);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) {
        LookAt(target.position(), worldUp);
    }

    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world pose; otherwise the local values are kept.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A direct child by name, or a path of names "A/B/C"; inactive children are found too.
    Transform* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name.
    Transform* FindDeep(std::string_view name, bool caseInsensitive = false) const;
    bool IsChildOf(const Transform* ancestor) const;
    void DetachChildren();
    // Slash-separated names from the root ("HUD/Buttons/Inventory").
    std::string Path() const;

    // Rises on every change of this transform's local pose (a write of the value it already holds
    // is no change) and on every change of its parent. The
    // count is shared by all transforms, so the highest stamp up the chain moves whenever the
    // world pose may have: caches of world matrices compare it instead of recomputing them.
    unsigned long long poseStamp() const { return poseStamp_; }
    // Kept from one call to the next until any transform's pose changes, so a pass over many
    // transforms that share parents reads each parent's once.
    unsigned long long worldPoseStamp() const;
    // The stamp of the latest pose change of any transform: nothing moved while it stays.
    static unsigned long long lastPoseStamp() { return lastPoseStamp_; }

    // A world matrix (column-major 4 x 4) kept with the world pose stamp it was made for, so a
    // transform whose chain did not move is not multiplied out again (LocalToWorldMatrix).
    struct WorldMatrixCache {
        unsigned long long stamp = 0;
        float m[16] = {};
    };
    WorldMatrixCache& worldMatrixCache() const;

protected:
    bool ReceivesFrameCalls() const override { return false; }
    // Derived transforms (RectTransform) hear about hierarchy changes, their object's active flag
    // and writes of their local pose (so the UI redraws only what moved).
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}
    virtual void OnActiveChanged() {}
    virtual void OnLocalPoseChanged() {}

private:
    friend class GameObject;
    friend class World;
    void CopyFrom(const Transform& other);
    static bool Dying(const GameObject* go);
    // Whether any component of the subtree has had its OnDestroy: past that, nothing is rescued.
    static bool DestroyHooksStarted(const Transform* t);
    static void ClearPendingDestroy(Transform* t);

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned long long poseStamp_ = NextPoseStamp();
    mutable unsigned long long worldStamp_ = 0;    // worldPoseStamp() as last read...
    mutable unsigned long long worldStampAt_ = 0;  // ...while lastPoseStamp_ was this
    mutable std::unique_ptr<WorldMatrixCache> worldMatrix_;
    static inline unsigned long long lastPoseStamp_ = 0;
    static unsigned long long NextPoseStamp() { return ++lastPoseStamp_; }
};

}  // namespace engine
