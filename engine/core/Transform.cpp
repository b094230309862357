/*
 * Turns local poses into world ones by walking the parent chain, and converts world values into
 * the parent's space before storing them. The pose setters share one path: compare with the stored
 * value, write it, take a fresh stamp from the shared counter, then call OnLocalPoseChanged.
 * SetParent relinks two hierarchies and works closely with World: it reads the destroy flags that
 * World::DestroyNow sets, and afterwards has the World recompute which objects are active.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// The highest stamp from here to the root, remembered together with the global counter. With this
// stamp 5, the parent's 7 and the counter at 9, it returns 7 and repeats it without a walk until
// some transform takes stamp 10.
unsigned long long Transform::worldPoseStamp() const {
    if (worldStampAt_ == lastPoseStamp_) return worldStamp_;
    worldStamp_ = parent_ ? std::max(poseStamp_, parent_->worldPoseStamp()) : poseStamp_;
    worldStampAt_ = lastPoseStamp_;
    return worldStamp_;
}

Transform::WorldMatrixCache& Transform::worldMatrixCache() const {
    if (!worldMatrix_) worldMatrix_ = std::make_unique<WorldMatrixCache>();
    return *worldMatrix_;
}

// The stamp is taken fresh rather than copied, so caches see a change. Only the pointers of the
// hierarchy are copied: the parent's child list and the children's own parent_ are not touched
// here.
void Transform::CopyFrom(const Transform& other) {
    poseStamp_ = NextPoseStamp();
    localPosition_ = other.localPosition_;
    localRotation_ = other.localRotation_;
    localScale_ = other.localScale_;
    parent_ = other.parent_;
    children_ = other.children_;
}

// A write of the pose a transform already has changes nothing: its stamp stays, so the caches of
// world matrices and bounds below it stay good (an animation writes every bone every frame, most
// of them to where they were, and an idle animal's whole skeleton stands still).
void Transform::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    poseStamp_ = NextPoseStamp();
    OnLocalPoseChanged();
}
void Transform::SetLocalRotation(Quaternion q) {
    // Normalized before the comparison, so a scaled form of the stored rotation is compared at the
    // same length as what is kept.
    q = q.normalized();
    if (q == localRotation_) return;
    localRotation_ = q;
    poseStamp_ = NextPoseStamp();
    OnLocalPoseChanged();
}
void Transform::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    poseStamp_ = NextPoseStamp();
    OnLocalPoseChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Vector3 local = parent_ ? parent_->InverseTransformPoint(p) : p;
    if (local == localPosition_) return;
    localPosition_ = local;
    poseStamp_ = NextPoseStamp();
    OnLocalPoseChanged();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // Undoing the parent's rotation on the left makes parent rotation * local give q again;
    // normalizing keeps rounding from building up over repeated writes.
    const Quaternion local = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
    if (local == localRotation_) return;
    localRotation_ = local;
    poseStamp_ = NextPoseStamp();
    OnLocalPoseChanged();
}

Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(Vector3 p) const {
    // Scale first, then rotation, then translation: with scale 2, no rotation and position (1, 0,
    // 0), the point (3, 0, 0) becomes (7, 0, 0) in the parent's space.
    Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

namespace {
// Divides per axis. An axis of scale 0 has flattened its values and cannot be undone, so it yields
// 0 instead of infinity or NaN.
Vector3 InverseScale(Vector3 s, Vector3 v) {
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

// Runs TransformPoint backwards: the ancestors are undone from the root down, then this
// transform's translation, rotation and scale in that order.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * (inParent - localPosition_));
}

// Like TransformPoint without the translation, so only rotation and scale act on v.
Vector3 Transform::TransformVector(Vector3 v) const {
    Vector3 local = localRotation_ * Vector3::Scale(localScale_, v);
    return parent_ ? parent_->TransformVector(local) : local;
}

Vector3 Transform::InverseTransformVector(Vector3 v) const {
    Vector3 inParent = parent_ ? parent_->InverseTransformVector(v) : v;
    return InverseScale(localScale_, Quaternion::Inverse(localRotation_) * inParent);
}

void Transform::Translate(Vector3 delta, Space space) {
    // The delta is turned by the world rotation but not scaled, so moving by 1 covers one world
    // unit whatever the object's scale.
    if (space == Space::Self) delta = TransformDirection(delta);
    SetPosition(position() + delta);
}

void Transform::Rotate(Vector3 eulers, Space space) {
    Quaternion q = Quaternion::Euler(eulers);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; the world branch multiplies
        // on the left, which turns about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(Vector3 axis, float angle, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
    } else {
        SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    // Swings the offset from the point, then turns the object by the same rotation: half a turn
    // about up around (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
    Vector3 dir = worldPosition - position();
    // Nearer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

bool Transform::Dying(const GameObject* go) { return go->IsDestroyed() || go->pendingDestroy_; }

// World::DestroyNow sets destroyHookRun_ on components as it reaches them, even where no OnDestroy
// is called, so one flagged component shows that the destroy has come this far.
bool Transform::DestroyHooksStarted(const Transform* t) {
    for (auto& c : t->gameObject()->components())
        if (c->destroyHookRun_) return true;
    for (const Transform* child : t->children())
        if (DestroyHooksStarted(child)) return true;
    return false;
}

// DestroyNow checks the flag again before each of its stages, so clearing it here takes the
// subtree out of a destroy already running.
void Transform::ClearPendingDestroy(Transform* t) {
    t->gameObject()->pendingDestroy_ = false;
    for (Transform* child : t->children()) ClearPendingDestroy(child);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would make the walks up parent_ endless. IsChildOf also counts the transform itself.
    if (parent && (parent == this || parent->IsChildOf(this))) {
        Log::Warning("[Transform] cannot parent " + name() + " under its own descendant");
        return;
    }
    GameObject* go = gameObject();
    // The rules while a subtree is being destroyed: a dying object cannot become a parent (its
    // new child would point at freed memory once it is gone), and a child moved out of the dying
    // subtree before its OnDestroy ran survives, keeping its world pose. The object a destroy
    // was called on stays doomed wherever it is moved.
    if (go->IsDestroyed()) {
        Log::Warning("[Transform] cannot re-parent " + name() + ": it has been destroyed");
        return;
    }
    if (parent && Dying(parent->gameObject())) {
        Log::Warning("[Transform] cannot parent " + name() + " under " + parent->name() +
                     ", which is being destroyed");
        return;
    }
    bool rescue = false;
    // The new parent is null or not dying by now, so this move does leave the doomed subtree.
    if (go->pendingDestroy_ && !go->world().IsDestroyRoot(go)) {
        if (DestroyHooksStarted(this)) {
            Log::Warning("[Transform] cannot move " + name() + " out of a destroyed hierarchy after its OnDestroy");
            return;
        }
        rescue = true;
    }
    // The world pose must be read while the old parent is still linked; after relinking, the same
    // calls would give the pose under the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        // Leaving a hierarchy keeps the object in the scene of its old root.
        go->scene_ = go->sceneHandle();
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_->OnChildrenChanged();
    }
    parent_ = parent;
    // Stamped even when the local values are kept, because the same local pose under another
    // parent is another world pose.
    poseStamp_ = NextPoseStamp();
    if (parent_) {
        parent_->children_.push_back(this);
        go->persistentRoot_ = false;
        parent_->OnChildrenChanged();
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // The world scale is divided by the new parent's: an object of world scale 2 under a
        // parent of scale 4 gets local scale 0.5.
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one();
        localScale_ = InverseScale(ps, worldScale);
        poseStamp_ = NextPoseStamp();
        OnLocalPoseChanged();
    }
    // Must come before RefreshActive, which treats an object pending destruction as inactive and
    // would leave the rescued one switched off.
    if (rescue) ClearPendingDestroy(this);
    OnParentChanged();
    go->world().RefreshActive(go, parent_ ? parent_->gameObject()->activeInHierarchy() : true);
    go->world().MarkHierarchyChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        // Roots are ordered by creation in their scene.
        auto roots = gameObject()->world().RootObjects(gameObject()->sceneHandle());
        for (size_t i = 0; i < roots.size(); ++i)
            if (roots[i] == gameObject()) return static_cast<int>(i);
        return 0;
    }
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The transform is taken out first, so the index counts the list without it: in A, B, C, moving A
// to 1 gives B, A, C, and moving it to 9 is clamped to 2, the end. Roots are left alone.
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
    parent_->OnChildrenChanged();
    gameObject()->world().MarkHierarchyChanged();
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An empty path gives this transform. Each level follows the first child of that name without
// backtracking, so "A/B" fails if the first A has no B, even when a second A does.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject()->name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

namespace {
// Case is folded byte by byte. The cast to unsigned char is needed because std::tolower is
// undefined for negative values other than EOF.
bool NameEquals(const std::string& a, std::string_view b, bool caseInsensitive) {
    if (!caseInsensitive) return a == b;
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

// A child's whole subtree is searched before its next sibling, so a deep match in the first branch
// wins over a direct child further on. This transform's own name is not tested.
Transform* Transform::FindDeep(std::string_view n, bool caseInsensitive) const {
    for (Transform* c : children_) {
        if (NameEquals(c->gameObject()->name, n, caseInsensitive)) return c;
        if (Transform* d = c->FindDeep(n, caseInsensitive)) return d;
    }
    return nullptr;
}

// True for the transform itself as well; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop runs over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

std::string Transform::Path() const {
    std::string path = gameObject()->name;
    for (const Transform* t = parent_; t; t = t->parent_) path = t->gameObject()->name + "/" + path;
    return path;
}

}  // namespace engine
