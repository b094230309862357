#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine
class SaveData;
class VehicleDriverMode;
enum class MiniGameTypes;

// The level bar on the HUD: the experience held as a fill that jumps and a second fill that eases
// after it, the level line, and the claim button once a level-up is ready. It steps aside for the
// screens that cover the HUD; while the tutorial runs or a vehicle is driven it stays hidden.
class PlayerLevelUI : public Window {
public:
    // The follower's ease toward a higher fill.
    static constexpr float FillTime = 1.0f;
    // After a load, the bar waits this long for the level service to bind the slot.
    static constexpr float LoadDelay = 0.2f;

    // The claim button was pressed.
    static inline engine::Event<> OnGetClick;

    struct Parts {
        engine::Image* levelFillerAccumulated = nullptr;
        engine::Image* levelFiller = nullptr;
        engine::Text* levelText = nullptr;
        engine::Text* getButtonText = nullptr;
        engine::Button* getButton = nullptr;
    };
    void SetParts(const Parts& parts);

    // Nothing while the tutorial runs or a vehicle is driven.
    void Show() override;

    // The level service's events.
    void OnChangeFiller(float amount);
    void OnUpdateLevel(int level);
    void OnGetNewLevel();
    void OnShowLevelWindow();
    void OnLoadSave(SaveData& data);
    void OnGetButtonClick();

    // Covering screens and modes.
    void OnStartTutorial();
    void OnFinishTutorial();
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    void OnVehicleEnterStarted(VehicleDriverMode& mode);
    void OnVehicleExited(VehicleDriverMode& mode);

    bool IsGetButtonShown() const;
    const std::string& LevelWord() const { return _level; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void HideWindow() { Hide(); }
    void ShowWindow() { Show(); }
    void ShowGetButton();
    void HideGetButton();
    void ApplyLoadedState();

    engine::Ref<engine::Image> _levelFillerAccumulated;
    engine::Ref<engine::Image> _levelFiller;
    engine::Ref<engine::Text> _levelText;
    engine::Ref<engine::Text> _getButtonText;
    engine::Ref<engine::Button> _getButton;
    int _getButtonToken = 0;

    std::string _level;
    engine::RoutineHandle _fillRoutine;
    engine::RoutineHandle _loadRoutine;
    bool _isTutorialActive = false;
    bool _isVehicleDrivingModeActive = false;
};
