#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine

class SaveData;
enum class MiniGameTypes;
enum class SceneNames;

// A message panel that fades in, floats upwards for its display time and fades out; one at a
// time: a new one waits until a second after the last began to fade.
class MainMessage : public engine::Behaviour {
public:
    static constexpr float FadeTime = 0.2f;
    static constexpr float RecoveryTime = 1.0f;
    static constexpr float RiseHeight = 50.0f;

    void SetParts(engine::CanvasGroup* group, engine::Transform* panel, engine::Text* text);
    void SetShowTime(float showTime) { _showTime = showTime; }

    // `showTime` 0 takes the panel's own display time.
    void ShowMessage(engine::Vector3 offset, float showTime);
    void HideMessage();

    bool IsReadyToShow() const { return _readyToShow; }
    const std::string& CurrentText() const;

    void Start() override;

protected:
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _backgroundPanel;
    engine::Ref<engine::Text> _messageText;
    float _showTime = 2.0f;
    engine::Vector3 _panelStartPosition{};
    bool _hasStartPosition = false;
    bool _readyToShow = true;
};

// The player's thought: a message that stays as long as the line takes to read. A line that
// arrives while another is shown, or within the second after it, is dropped, as nobody wants a
// stack of thoughts over the view.
class CharacterThought : public MainMessage {
public:
    // Seconds of display per character of a thought; `showTime` for an empty one.
    void SetTiming(float delayPerSymbol, float showTime) {
        _delayPerSymbol = delayPerSymbol;
        SetShowTime(showTime);
    }

    // Shows the line when no other is on screen or just gone; false when it was dropped.
    bool TryToShowMessage(const std::string& message, engine::Vector3 offset);

private:
    float _delayPerSymbol = 0.08f;
};

// The HUD's message layer: the player's thoughts raised by every part of the game, and the short
// "saved" line after a save that asks for it. Thoughts are dropped during the tutorial, which
// talks to the player itself.
class InformationUI : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.3f;
    static constexpr float SaveMessageDelay = 1.0f;
    static constexpr const char* SaveDoneKey = "Pause_SaveDone";
    static constexpr const char* SaveFailedKey = "Pause_SaveFailed";
    static constexpr float SaveFailedShowTime = 5.0f;
    static constexpr const char* BlizzardInformationLocalizationKey = "Blizzard_Info_Text";
    static constexpr float TransiteTime = 0.5f;

    void SetParts(engine::CanvasGroup* layer, CharacterThought* thought, engine::Image* savePanelBack,
                  engine::Text* savePanelText);
    void SetScreenParts(engine::Image* blackCurtain, engine::Text* blizzardInformationText,
                        engine::GameObject* playerConditionPanel);

    // Whole layer visible and touchable, or not, at once.
    void Show();
    void Hide();

    void OnCallThought(const std::string& thought);
    void OnSave(bool showMessage);
    void OnSaveFailed();
    void ReadyToShowSaveMessage() { _isSaveMessageShowed = false; }
    void ShowPlayerConditionPanel();
    void HidePlayerConditionPanel();

    bool IsTutorial() const { return _isTutorial; }
    bool IsSaveMessageShowed() const { return _isSaveMessageShowed; }
    CharacterThought* Thought() const { return _thought.Get(); }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void ShowSavePanel(const char* key, float hold);
    void OnLoadSave(SaveData& data);
    void OnStartTutorial() { _isTutorial = true; }
    void OnFinishTutorial() { _isTutorial = false; }
    void OnEnterConstructionMode() { _thoughtOffset = {0, -200, 0}; }
    void OnExitConstructionMode() { _thoughtOffset = {}; }
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    void OnStartTransite(SceneNames scene);
    void OnBlizzardActivityChanged(bool isActive);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<CharacterThought> _thought;
    engine::Ref<engine::Image> _savePanelBack;
    engine::Ref<engine::Text> _savePanelText;
    engine::Ref<engine::Image> _blackCurtain;
    engine::Ref<engine::Text> _blizzardInformationText;
    engine::Ref<engine::GameObject> _playerConditionPanel;
    engine::Color _savePanelBackColor;
    engine::Color _savePanelTextColor;
    engine::Vector3 _thoughtOffset{};
    bool _isTutorial = false;
    bool _isSaveMessageShowed = false;
    std::vector<engine::RoutineHandle> _savePanelFades;
};
