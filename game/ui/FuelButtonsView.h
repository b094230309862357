#pragma once
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/world/BonfireSettingsSO.h"

namespace engine {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine

class Item;
enum class ConsumableTypes;

// The fuel buttons that take the interaction button's place while the player looks at a fire:
// branches, wood and coal, each with how many the player carries and shown only when he has
// some. A tap feeds one unit into the fire in view.
class FuelButtonsView : public engine::Behaviour {
public:
    // One unit of fuel went into a fire.
    static inline engine::Event<> OnAddFuel;
    // The counts were refreshed and the player carries none of the three fuels.
    static inline engine::Event<> OnEmptyFuel;
    static inline engine::Event<const std::string&> OnCallThought;

    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Button* branchButton = nullptr;
        engine::Text* branchCounter = nullptr;
        engine::Button* woodButton = nullptr;
        engine::Text* woodCounter = nullptr;
        engine::Button* coalButton = nullptr;
        engine::Text* coalCounter = nullptr;
    };
    void SetParts(const Parts& parts);

    void TryToAddBranch();
    void TryToAddWood();
    void TryToAddCoal();

    bool IsActive() const { return _isActive; }

    void OnEnable() override { Subscribe(true); }
    void OnDisable() override { Subscribe(false); }

private:
    void Subscribe(bool on);
    void Show();
    void Hide();
    void RefreshCounters();
    void RefreshButtons();
    void TryToAdd(ConsumableTypes counted, BonfireFuelTypes fuel, engine::Button* button);
    void AddFuel(BonfireFuelTypes type);
    const Item* FuelItem(BonfireFuelTypes type);
    static int GetConsumableCount(ConsumableTypes type);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Button> _branchButton, _woodButton, _coalButton;
    engine::Ref<engine::Text> _branchCounter, _woodCounter, _coalCounter;
    // The item one unit removes, by BonfireFuelTypes: coal, wood, branch.
    std::array<const Item*, 3> _fuelItems{};
    bool _isActive = false;
};
