#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "game/player/CursorIconTypes.h"
#include "game/shell/IPausable.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class SaveData;
enum class WeaponTypes;

// The on-foot HUD's hub, so far its least part: the look cursor in the middle of the screen with
// the name of what the player looks at, and the cook button at a burning fire. The whole HUD
// canvas goes while the inventory or the pause menu has the screen.
class GameUI : public engine::Behaviour, public IPausable {
public:
    static constexpr float ChangeSizeDuration = 0.1f;

    // The cook button was pressed.
    static inline engine::Event<> OnCookClick;
    // The inventory button was pressed: the inventory screen opens.
    static inline engine::Event<> OnInventoryButtonClick;

    struct Parts {
        engine::Canvas* canvas = nullptr;
        engine::GameObject* cursor = nullptr;
        engine::Image* cursorImage = nullptr;
        engine::Text* cursorText = nullptr;
        engine::GameObject* cookButton = nullptr;
        engine::GameObject* inventoryButton = nullptr;
    };
    void SetParts(const Parts& parts);

    // The cursor's look for each kind of focus: sprite, colour and size.
    struct CursorLook {
        std::string sprite;
        float r = 1, g = 1, b = 1, a = 1;
        engine::Vector2 size;
    };
    static CursorLook GetCursorLook(CursorIconTypes type);

    void OnStartLookAtSomething(CursorIconTypes type, const std::string& label);
    void OnStopLookAtSomething();
    void ShowCursor();
    void HideCursor();

    CursorIconTypes CursorType() const { return _cursorType; }
    const std::string& CursorLabel() const;
    bool IsCursorShown() const;
    bool IsCookButtonShown() const;

    void Pause() override;
    void Resume() override {}

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void SetCanvas(bool on);
    void OnLoadSave(SaveData& data);
    void ShowCookButton();
    void HideCookButton();
    void OnCookClicked();
    void OnInventoryButtonClicked() { OnInventoryButtonClick.Invoke(); }
    void OnOpenInventory();
    void OnCloseInventory();
    void OnEnterPause() { SetCanvas(false); }
    void OnExitPause() { SetCanvas(true); }
    void OnStartAim(WeaponTypes);
    void OnFinishAim(WeaponTypes);

    engine::Ref<engine::Canvas> _gameUICanvas;
    engine::Ref<engine::GameObject> _cursor;
    engine::Ref<engine::Image> _cursorImage;
    engine::Ref<engine::Text> _cursorText;
    engine::Ref<engine::GameObject> _cookButton;
    engine::Ref<engine::GameObject> _inventoryButton;
    CursorIconTypes _cursorType = CursorIconTypes::Empty;
    bool _isAimActive = false;
};
