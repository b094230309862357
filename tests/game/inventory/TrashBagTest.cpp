/*
 * Follows thrown items from the inventory to a bag on the ground. InventoryTrashHolder gathers
 * slots while the screen is open, turns them into one TrashContainer on closing and empties its
 * list a little later. The bag then falls as a physics body until a delayed, repeating check finds
 * it at rest and makes it kinematic, while ContainersHandler lists it until it is emptied and
 * closed. The steps are joined by static events, so the fixture has to clear their listeners.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/inventory/ContainersHandler.h"
#include "game/inventory/InventoryPrefabs.h"
#include "game/inventory/InventoryTrashHolder.h"
#include "game/inventory/Misc.h"
#include "game/inventory/Tool.h"
#include "game/inventory/TrashContainer.h"
#include "tests/game/inventory/InventoryTest.h"

namespace {

// A player standing on flat ground, facing +x, who throws things away with the screen open.
class TrashBagTest : public kvtest::InventoryTest {
protected:
    TrashBagTest() {
        rope = Make<Misc>("Rope", ItemFilterType::Other, true, 0.5f);
        axe = Make<Tool>("Axe", ItemFilterType::Instrument, false, 1.5f);
        RegisterInventoryPrefabs();
        auto* ground = engine::GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, which puts the ground's surface at y = 0.
        ground->transform()->SetPosition({0.0f, -0.5f, 0.0f});
        ground->AddComponent<engine::BoxCollider>()->SetSize({60.0f, 1.0f, 60.0f});
        handler = engine::GameObject::Create("Containers")->AddComponent<ContainersHandler>();
        auto* player = engine::GameObject::Create("Player");
        player->transform()->SetPosition({3.0f, 0.0f, 1.0f});
        // A yaw of 90 degrees turns the forward direction from +z to +x.
        player->transform()->SetEulerAngles({0.0f, 90.0f, 0.0f});
        holder = player->AddComponent<InventoryTrashHolder>();
        InventoryTrashHolder::OnCreateTrashContainer.Add([this](TrashContainer* bag) { created.push_back(bag); });
    }
    // The events are static and outlive the fixture, and the listener holds this: left in place,
    // it would be called on a destroyed object in a later test. Physics settings are shared
    // between tests in the same way.
    ~TrashBagTest() override {
        InventoryTrashHolder::OnCreateTrashContainer.Clear();
        TrashContainer::OnCreateContainer.Clear();
        Container::OnDestroyContainer.Clear();
        engine::Physics::ResetSettings();
    }

    // Each call offers a fresh slot, so stacks can only merge inside the holder. A failed ASSERT
    // returns from this helper alone and the calling test runs on.
    void Throw(const Item* item, int count) { ASSERT_TRUE(holder->TryToAddItem(std::make_shared<Slot>(item, count, 70.0f))); }

    const Misc* rope = nullptr;
    const Tool* axe = nullptr;
    ContainersHandler* handler = nullptr;
    InventoryTrashHolder* holder = nullptr;
    std::vector<TrashContainer*> created;
};

TEST_F(TrashBagTest, ClosingThrowsOneBagAheadThatMergesStacksRegistersAndSettles) {
    Throw(rope, 5);
    Throw(axe, 1);
    Throw(rope, 3);
    Throw(axe, 1);
    ASSERT_EQ(holder->TrashItems().size(), 3u) << "the rope joins its thrown stack, each axe keeps its own";

    holder->OnCloseInventory();
    ASSERT_EQ(created.size(), 1u);
    // Held through a Ref because the end of the test asks whether the bag is gone: the Ref turns
    // false once its object is destroyed.
    engine::Ref<TrashContainer> bag = created[0];
    ASSERT_EQ(bag->Slots().size(), 3u);
    EXPECT_EQ(bag->Slots()[0]->Item(), rope);
    EXPECT_EQ(bag->Slots()[0]->Quantity(), 8);
    EXPECT_EQ(bag->Slots()[1]->Item(), axe);
    EXPECT_EQ(bag->Slots()[2]->Item(), axe);
    EXPECT_FLOAT_EQ(bag->Slots()[2]->Condition(), 70.0f);
    // Two metres ahead of a player facing +x, half a metre up, under the holder's own root.
    EXPECT_NEAR(bag->transform()->position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(bag->transform()->position().y, 0.5f, 1e-4f);
    EXPECT_NEAR(bag->transform()->position().z, 1.0f, 1e-4f);
    ASSERT_NE(holder->ContainersRoot(), nullptr);
    EXPECT_EQ(bag->transform()->parent(), holder->ContainersRoot());
    engine::Rigidbody* body = bag->Body();
    ASSERT_NE(body, nullptr);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_TRUE(body->useGravity());
    // Read before any frame has run, so gravity has not yet taken anything off the throw speed.
    EXPECT_NEAR(body->velocity().y, TrashContainer::ThrowUpSpeed, 1e-4f);
    EXPECT_TRUE(holder->IsThrowing());
    EXPECT_EQ(holder->TrashItems().size(), 3u) << "the list empties only after the short delay";

    Frames(12);
    EXPECT_GT(bag->transform()->position().y, 0.5f) << "tossed up first";
    EXPECT_TRUE(holder->TrashItems().empty());
    EXPECT_FALSE(holder->IsThrowing());
    ASSERT_EQ(handler->Containers().size(), 1u);
    EXPECT_EQ(handler->Containers()[0], bag.Get());

    // At 60 frames a second, 12 + 210 = 222 frames are 3.7 s. The next 60 bring it to 4.7 s, past
    // the first check.
    Frames(210);
    EXPECT_FALSE(body->isKinematic()) << "no settling check before 4 s";
    Frames(60);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(body->useGravity());
    // The toss spins it: whichever face it lies on, its box's middle is a half-height up.
    auto* box = bag->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_LT(bag->transform()->TransformPoint(box->center()).y, 0.25f) << "it came down on the ground";

    // Emptied and closed on, the bag goes and the handler forgets it.
    bag->RemoveSlot(Slot(rope, 8, 70.0f));
    bag->RemoveSlot(Slot(axe, 1, 70.0f));
    bag->RemoveSlot(Slot(axe, 1, 70.0f));
    bag->CloseContainer();
    Frame();
    EXPECT_FALSE(bag);
    EXPECT_TRUE(handler->Containers().empty());
}

TEST_F(TrashBagTest, NothingThrownMakesNoBagAndRefusedSlotsAreNotKept) {
    EXPECT_FALSE(holder->TryToAddItem(nullptr));
    EXPECT_FALSE(holder->TryToAddItem(std::make_shared<Slot>()));
    holder->OnCloseInventory();
    Frames(10);
    EXPECT_TRUE(created.empty());
    EXPECT_FALSE(holder->IsThrowing());
    // The root for bags is made only when a bag needs it, so a closing with nothing thrown leaves
    // none behind.
    EXPECT_EQ(holder->ContainersRoot(), nullptr);
    EXPECT_TRUE(handler->Containers().empty());

    // A bag out, the next closing with nothing new thrown makes no second one.
    Throw(axe, 1);
    holder->OnCloseInventory();
    // Lets the delayed emptying finish. Without these frames the second closing would still find
    // the axe on the list.
    Frames(10);
    holder->OnCloseInventory();
    Frames(10);
    EXPECT_EQ(created.size(), 1u);
}

TEST_F(TrashBagTest, AMovingBagIsCheckedAgainEverySecondUntilItRests) {
    // Off the edge, over a ledge far below: the bag is still falling at the first check.
    auto* ledge = engine::GameObject::Create("Ledge");
    // The ledge's top is at -100 + 5 = -95. A bag 0.4 high comes to rest with its centre 0.2 above
    // that, at -94.8.
    ledge->transform()->SetPosition({100.0f, -100.0f, 0.0f});
    ledge->AddComponent<engine::BoxCollider>()->SetSize({20.0f, 10.0f, 20.0f});
    auto* go = engine::GameObject::Create("Bag");
    // The ground ends at x = 30, so nothing stops the bag before the ledge.
    go->transform()->SetPosition({100.0f, 0.5f, 0.0f});
    go->AddComponent<engine::BoxCollider>()->SetSize({0.4f, 0.4f, 0.4f});
    auto* body = go->AddComponent<engine::Rigidbody>();
    // Starts the body kinematic, so that EnablePhysic has to set it free and start the checks.
    body->SetIsKinematic(true);
    auto* bag = go->AddComponent<TrashContainer>();
    bag->SetBody(body);
    bag->EnablePhysic();
    // At earth gravity a fall of 4 s covers about 78 m, so the bag is below -50 but has not
    // reached the ledge.
    Frames(4 * 60 + 2);
    EXPECT_FALSE(body->isKinematic()) << "still falling at the first check";
    EXPECT_TRUE(bag->IsInvoking(TrashContainer::SettleCheckName));
    EXPECT_LT(go->transform()->position().y, -50.0f);
    // The bag lands after roughly 4.4 s. Three more seconds leave room for several checks after
    // that.
    Frames(3 * 60);
    EXPECT_TRUE(body->isKinematic()) << "landed and checked again within the next seconds";
    EXPECT_NEAR(go->transform()->position().y, -94.8f, 0.1f);
    EXPECT_FALSE(bag->IsInvoking(TrashContainer::SettleCheckName));

    // The elevator's toss leaves no check behind.
    bag->OnEnterElevator();
    // The settled bag is set moving again, and with no check pending nothing here will freeze it
    // in mid-toss.
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FALSE(bag->IsInvoking(TrashContainer::SettleCheckName));
}

}  // namespace
