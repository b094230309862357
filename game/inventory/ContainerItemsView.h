#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/inventory/InventorySettingsSO.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class GameObject;
class GridLayoutGroup;
class Text;
}  // namespace engine
class Container;

// The window beside the inventory screen while a container is open: its name, its grid sized for
// how many stacks it holds, and the take-all button.
class ContainerItemsView : public Window {
public:
    static inline engine::Event<> OnTakeAllClick;

    struct Parts {
        engine::Text* name = nullptr;
        engine::Button* takeAllButton = nullptr;
        engine::Text* takeAllButtonText = nullptr;
        engine::GridLayoutGroup* gridGroup = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetSettings(InventorySettingsSO settings) { _settings = std::move(settings); }

    void SetContainer(Container* container);
    // Cell size and spacing for that many stacks; as many cells are shown as the entry allows.
    void UpdateGridSize(int slotsCount);
    void OnOpenInventory();
    void OnCloseInventory();
    void OnChangeContainerStatus(bool status) { _isContainerOpen = status; }
    void TakeAllClick();
    bool IsContainerOpen() const { return _isContainerOpen; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Subscribe(bool on);

    InventorySettingsSO _settings;
    engine::Ref<engine::Text> _name;
    engine::Ref<engine::Button> _takeAllButton;
    engine::Ref<engine::Text> _takeAllButtonText;
    engine::Ref<engine::GridLayoutGroup> _gridGroup;
    bool _isContainerOpen = false;
};
