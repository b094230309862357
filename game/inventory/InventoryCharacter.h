#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/inventory/ClothesHandler.h"
#include "game/shell/GlobalConstants.h"

namespace engine {
class Animator;
class Camera;
class Transform;
}  // namespace engine
enum class ToolTypes;
class InventoryManager;
class Item;
class SaveData;
class Weapon;

// The figure of the player on the open inventory screen, drawn by the screen's own camera in
// front of its canvas. It wears what the player wears, holds what the player holds (a pose per
// tool and weapon, from its animator's bools) and carries the bigger bag once a permanent weight
// bonus was bought. It shows only while the screen is open; the hand events move it only then,
// and each opening takes the pose from the hand afresh.
class InventoryCharacter : public engine::Behaviour {
public:
    // The animator's bools, each named after its tool or weapon type.
    static constexpr const char* AxeState = "Axe";
    static constexpr const char* PickaxeState = "Pickaxe";
    static constexpr const char* TorchState = "Torch";
    static constexpr const char* KnifeState = "Knife";
    static constexpr const char* BowState = "Bow";
    static constexpr const char* PistolState = "Pistol";
    static constexpr const char* RifleState = "Rifle";
    static constexpr const char* ShotgunState = "Shotgun";
    static constexpr const char* CompoundBowState = "CompoundBow";
    static constexpr std::array<const char*, 9> PoseStates = {AxeState,    PickaxeState, TorchState,
                                                              KnifeState,  BowState,     PistolState,
                                                              RifleState,  ShotgunState, CompoundBowState};
    static constexpr int ClothesLayersCount = 4;
    static constexpr int ClothEntries = GlobalConstants::CLOTHES_SLOTS * ClothesLayersCount;
    // The layer only the inventory screen's camera draws.
    static constexpr int FigureLayer = 14;

    // Entry i * ClothesLayersCount + j is level j of clothes slot i: the pieces that show that
    // cloth (any number, all shown or hidden together) and the item they show (none for a level
    // the game has no cloth for).
    struct ClothMesh {
        std::vector<engine::GameObject*> pieces;
        const Item* cloth = nullptr;
    };
    struct Parts {
        engine::GameObject* model = nullptr;
        engine::Transform* zone = nullptr;
        // Turns the zone's place on screen into the figure's; the model's parent's frame is its.
        engine::Camera* camera = nullptr;
        InventoryManager* inventory = nullptr;
        engine::Animator* animator = nullptr;
        std::array<engine::GameObject*, 3> tools{};    // by ToolTypes
        std::array<engine::GameObject*, 6> weapons{};  // by WeaponTypes
        std::array<ClothMesh, ClothEntries> clothes{};
        engine::GameObject* defaultBag = nullptr;
        engine::GameObject* weightOfferBag = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show();
    void Hide();
    void OnGettingTool(ToolTypes tool);
    void OnGettingWeapon(const Weapon* weapon);
    void OnClearActiveSlot();
    // The context tutorial's inventory stage: the next opening leaves the figure hidden.
    void OnShowInventoryStage() { _isContextTutorial = true; }
    void UpdateClothes(const ClothesHandler::Clothes& clothes);
    void OnPermanentWeightBonus(float value);
    void OnLoadSave(SaveData& data);

    bool IsActive() const { return _isActive; }
    engine::GameObject* ActiveObject() const { return _activeObject.Get(); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);
    void ShowHeldObject(engine::GameObject* object, const char* pose);
    void SetPose(const char* pose);
    void PlaceAtZone();

    engine::Ref<engine::GameObject> _model;
    engine::Ref<engine::Transform> _zone;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<InventoryManager> _inventory;
    engine::Ref<engine::Animator> _animator;
    std::array<engine::Ref<engine::GameObject>, 3> _tools;
    std::array<engine::Ref<engine::GameObject>, 6> _weapons;
    std::array<std::vector<engine::Ref<engine::GameObject>>, ClothEntries> _clothMeshes;
    std::array<const Item*, ClothEntries> _clothes{};
    engine::Ref<engine::GameObject> _defaultBag;
    engine::Ref<engine::GameObject> _weightOfferBag;

    engine::Ref<engine::GameObject> _activeObject;
    bool _isContextTutorial = false;
    bool _isActive = false;
};

// The 16 entries of the figure's clothes table by item name ("" for a level with no cloth), from
// content/settings/InventoryCharacter.json.
struct InventoryCharacterSettings {
    std::vector<std::string> Clothes;
    static InventoryCharacterSettings Load();
    template <class A>
    void Serialize(A& a) {
        a("Clothes", Clothes);
    }
};

// Builds the figure under the inventory screen's camera: the "InventoryCharacterModel" model with
// its animator, a model per tool and weapon in the right fist, the clothes pieces of the table and
// both bags, all on the figure layer, and the component on the model's parent, wired to the
// inventory and to the zone whose place on screen it takes.
InventoryCharacter* BuildInventoryCharacter(engine::Camera& camera, engine::Transform* zone, InventoryManager* inventory);
