// Delayed calls and delayed switches of KVQLibrary.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "game/shell/routines/KVQLibrary.h"
#include "game/shell/routines/KVQLibrarySteps.h"

using engine::GameObject;
using engine::Ref;
using engine::Routine;
using engine::WaitForSeconds;

namespace {

// Lives in the routine's frame: destroying the frame before the action ran (a stop, the owner
// disabled or destroyed) reports that the call never happened.
struct PendingCall {
    // Stays false until DelayedCall sets it after its wait, and the destructor reads it to tell a
    // finished call from an abandoned one.
    bool ran = false;
    PendingCall() = default;
    // A copy would carry its own flag and destructor, so a single abandoned call could be logged
    // more than once.
    PendingCall(const PendingCall&) = delete;
    PendingCall& operator=(const PendingCall&) = delete;
    // Runs on a normal finish too; ran is true by then and nothing is logged.
    ~PendingCall() {
        if (!ran) engine::Log::Info("action cant start");
    }
};

// The object's component of type T, or a warning naming what is missing.
template <class T>
T* PartOf(GameObject* go, std::string_view routine, std::string_view part) {
    // The result is null after a warning, so each caller tests it before use. Lookups happen after
    // the caller's wait and the pointer is used at once, never kept across a suspension.
    T* c = go->GetComponent<T>();
    if (!c) kvq::MissingPart(routine, go->name, part);
    return c;
}

}  // namespace

// The guard is built before the wait so that it covers the whole of it. With seconds = 2 and a
// stop after 1 second, the frame dies at the co_await with ran still false and the message is
// logged.
Routine KVQLibrary::DelayedCall(std::function<void()> action, float seconds) {
    PendingCall call;
    co_await WaitForSeconds{seconds};
    // Marked first: an action that throws has still been run, and its failure is the runner's to report.
    call.ran = true;
    // Calling an empty std::function would throw, so an empty action is skipped. It still counts
    // as run and logs nothing.
    if (action) action();
}

// The reference is resolved after the wait, because the object may be destroyed meanwhile; in that
// case the routine ends silently. The other delayed switches here follow the same order.
Routine KVQLibrary::Deactivate(Ref<GameObject> g, float time) {
    co_await WaitForSeconds{time};
    if (GameObject* go = g.Get()) go->SetActive(false);
}

Routine KVQLibrary::Activate(Ref<GameObject> g, float time) {
    co_await WaitForSeconds{time};
    if (GameObject* go = g.Get()) go->SetActive(true);
}

// Covers both directions of Activate and Deactivate, with the wanted state fixed at the call and
// kept in the frame during the wait.
Routine KVQLibrary::ChangeActiveState(Ref<GameObject> g, float time, bool state) {
    co_await WaitForSeconds{time};
    if (GameObject* go = g.Get()) go->SetActive(state);
}

// Takes the component itself, so no lookup and no missing-part warning is involved. Only the
// collider is switched; the object's active state is left alone.
Routine KVQLibrary::ActivateCollider(Ref<engine::Collider> g, float time, bool status) {
    co_await WaitForSeconds{time};
    if (auto* c = g.Get()) c->SetEnabled(status);
}

Routine KVQLibrary::ChangeAudioSource(Ref<engine::AudioSource> audio, float time, bool status) {
    co_await WaitForSeconds{time};
    if (auto* a = audio.Get()) a->SetEnabled(status);
}

// Here status comes before delay, while ActivateCollider and ChangeAudioSource take the time
// first. Float and bool convert silently into each other, so swapped arguments compile: (i, 2.0f,
// true) would mean status true after 1 second.
Routine KVQLibrary::ChangeImageStatus(Ref<engine::Image> i, bool status, float delay) {
    co_await WaitForSeconds{delay};
    if (auto* image = i.Get()) image->SetEnabled(status);
}

Routine KVQLibrary::DeactivateImage(Ref<engine::Image> g, float time) {
    co_await WaitForSeconds{time};
    if (auto* image = g.Get()) image->SetEnabled(false);
}

// Changes only whether the image is a raycast target; its enabled flag is untouched.
Routine KVQLibrary::ChangeRaycastImage(Ref<engine::Image> i, bool status, float delay) {
    co_await WaitForSeconds{delay};
    if (auto* image = i.Get()) image->SetRaycastTarget(status);
}

Routine KVQLibrary::GridLayourActivate(Ref<engine::GridLayoutGroup> g, float time, bool status) {
    co_await WaitForSeconds{time};
    if (auto* grid = g.Get()) grid->SetEnabled(status);
}

// The button is looked up on the object after the wait, so one added in the meantime is found. A
// vanished object ends the routine quietly, whereas a living object without a Button gives a
// warning.
Routine KVQLibrary::SetInteractableButton(Ref<GameObject> btn, float delay, bool status) {
    co_await WaitForSeconds{delay};
    if (GameObject* go = btn.Get())
        if (auto* button = PartOf<engine::Button>(go, "SetInteractableButton", "Button")) button->SetInteractable(status);
}

// The trigger and the image are handled independently: if one is missing it is reported and the
// other is still set.
Routine KVQLibrary::ActivateBuildingButton(Ref<GameObject> go, float delay) {
    co_await WaitForSeconds{delay};
    GameObject* object = go.Get();
    if (!object) co_return;
    if (auto* trigger = PartOf<engine::EventTrigger>(object, "ActivateBuildingButton", "EventTrigger"))
        trigger->SetEnabled(true);
    if (auto* image = PartOf<engine::Image>(object, "ActivateBuildingButton", "Image")) {
        // Full fill and opaque white replace whatever fill, tint and alpha the image had before.
        image->SetFillAmount(1.0f);
        image->SetColor(engine::Color{1, 1, 1, 1});
    }
}

Routine KVQLibrary::WorkingAnimator(Ref<GameObject> t, float time, bool status) {
    co_await WaitForSeconds{time};
    if (GameObject* go = t.Get())
        if (auto* a = PartOf<engine::Animator>(go, "WorkingAnimator", "Animator")) a->SetEnabled(status);
}

// The name is taken by value so that the frame owns the text during the wait; a reference to a
// caller's temporary would dangle by the time Play runs.
Routine KVQLibrary::PlayAnimatorWithDelay(Ref<engine::Animator> g, float delay, std::string animationName) {
    co_await WaitForSeconds{delay};
    if (auto* a = g.Get()) a->Play(animationName);
}

// isActive chooses between Play and Stop on the particle system and does not activate or
// deactivate the object.
Routine KVQLibrary::ChangeParticlesDelay(Ref<GameObject> g, bool isActive, float delay) {
    co_await WaitForSeconds{delay};
    GameObject* go = g.Get();
    if (!go) co_return;
    if (auto* ps = PartOf<engine::ParticleSystem>(go, "ChangeParticlesDelay", "ParticleSystem")) {
        if (isActive)
            ps->Play();
        else
            ps->Stop();
    }
}

Routine KVQLibrary::PlayParticleDelay(Ref<GameObject> g, float time) {
    co_await WaitForSeconds{time};
    if (GameObject* go = g.Get())
        if (auto* ps = PartOf<engine::ParticleSystem>(go, "PlayParticleDelay", "ParticleSystem")) ps->Play();
}

// The shared pointer held by the frame keeps the material alive through the delay. It can be moved
// into the renderer because it is used once and the routine then ends.
Routine KVQLibrary::ChangeMaterialDelay(Ref<GameObject> g, std::shared_ptr<engine::Material> newMat, float delay) {
    co_await WaitForSeconds{delay};
    if (GameObject* go = g.Get())
        if (auto* r = PartOf<engine::MeshRenderer>(go, "ChangeMaterialDelay", "MeshRenderer"))
            r->SetMaterial(std::move(newMat));
}

Routine KVQLibrary::ChangeSpriteDelay(Ref<GameObject> obj, std::string s, float delayTime) {
    co_await WaitForSeconds{delayTime};
    if (GameObject* go = obj.Get())
        if (auto* r = PartOf<engine::SpriteRenderer>(go, "ChangeSpriteDelay", "SpriteRenderer"))
            r->SetSprite(std::move(s));
}

// Both settings stay after the routine ends. Since gravity is cleared as well, making the body
// non-kinematic later does not by itself bring gravity back.
Routine KVQLibrary::DisableRigidbody(Ref<engine::Rigidbody> t, float delay) {
    co_await WaitForSeconds{delay};
    if (auto* body = t.Get()) {
        body->SetIsKinematic(true);
        body->SetUseGravity(false);
    }
}
