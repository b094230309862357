#pragma once
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"
#include "game/inventory/Container.h"

// The bag of items thrown out of the inventory. It is tossed up tumbling, falls, and freezes once
// it has nearly stopped so it costs the simulation nothing while it lies there. It tells the
// scene's handler it exists when it starts and goes away when the inventory closes on it empty.
class TrashContainer : public Container {
public:
    static inline engine::Event<Container*> OnCreateContainer;

    // Upward speed of the toss, in m/s.
    static constexpr float ThrowUpSpeed = 3.0f;
    // The first settling check, then the wait between checks, in s.
    static constexpr float FirstSettleCheck = 4.0f;
    static constexpr float SettleCheckPeriod = 1.0f;
    // Below this squared speed (m²/s²) the bag counts as at rest.
    static constexpr float RestSqrSpeed = 1.0f;
    static constexpr const char* SettleCheckName = "TryToDisablePhysic";

    TrashContainer() { _containerType = ContainerTypes::Trash; }

    void Awake() override;
    void Start() override { OnCreateContainer.Invoke(this); }

    // The toss: dynamic with gravity, up and tumbling; settling is checked from 4 s on.
    void EnablePhysic();
    // At rest the body freezes; still moving, it is checked again a second later.
    void TryToDisablePhysic();
    // Carried off by an elevator: the same toss, but it is left to the elevator to stop it.
    void OnEnterElevator();

    engine::Rigidbody* Body() const { return _containerRb.Get(); }
    void SetBody(engine::Rigidbody* body) { _containerRb = body; }

private:
    void Throw();

    engine::Ref<engine::Rigidbody> _containerRb;
};
