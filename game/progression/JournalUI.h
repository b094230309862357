#pragma once
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "game/shell/IPausable.h"
#include "game/shell/difficulty/Difficulties.h"
#include "game/shell/windows/Window.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace engine
class CurrentQuestUI;
class FinishedQuestsUI;
class Quest;
enum class MiniGameTypes;

// The story on the HUD: the quest panel (the current quest's short text, its counter and a bar)
// and the journal's frame with its two pages. The panel follows the quest system's events; it
// steps aside while another screen covers the HUD (inventory, shop, construction, a mini game),
// while the game is paused and in free play, and comes back only while a quest is under way.
class JournalUI : public Window, public IPausable {
public:
    // How long the panel's fades, the counter's pop and the bar's moves take.
    static constexpr float CounterPopTime = 0.3f;
    static constexpr float FillTime = 0.3f;
    static constexpr float CompleteFillTime = 0.1f;

    struct Parts {
        engine::CanvasGroup* questPanel = nullptr;
        engine::Image* questFiller = nullptr;
        engine::Text* questDescription = nullptr;
        engine::Text* questCounter = nullptr;
        // The journal's card; may be missing.
        engine::GameObject* journalPanel = nullptr;
        CurrentQuestUI* currentQuestUI = nullptr;
        FinishedQuestsUI* finishedQuestUI = nullptr;
        engine::GameObject* currentQuestButton = nullptr;
        engine::GameObject* journalQuestButton = nullptr;
        engine::Image* currentQuestButtonBack = nullptr;
        engine::Image* finishQuestButtonBack = nullptr;
        engine::Text* finishedButtonText = nullptr;
        engine::Text* currentTaskText = nullptr;
    };
    void SetParts(const Parts& parts);

    // The quest system's events.
    void OnNewQuest(const Quest* quest, int number);
    void OnUpdateQuest(int current, int total);
    void OnCompleteQuest(const Quest* quest, int number);
    void OnLeftLocation(const Quest* quest);

    // Covering screens.
    void HideQuestUIForBlockingWindow();
    void RestoreQuestPanelIfActive();
    void OnEnterConstructionMode();
    void OnStartMiniGame(MiniGameTypes type);
    void OnFinishMiniGame(MiniGameTypes type);
    void OnSetPlaymode(Playmodes mode);
    void Pause() override;
    void Resume() override;

    // The buttons; each ends with the click and a light pulse.
    void OnOpenJournalButtonClick();
    void OnCurrentQuestButtonClick();
    void OnFinishedQuestButtonClick();
    void OnCloseJournalButtonClick();

    void OpenJournalPanel();
    void CloseJournalPanel();
    void ShowQuestPanel();
    void HideQuestPanel();

    bool IsJournalOpen() const;
    // The panel's alpha once its fade has ended.
    bool IsQuestPanelShown() const { return _isQuestPanelShown; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void FadeQuestPanel(bool shown);
    void SetFill(float amount, float time);
    void StopFill();
    static bool IsQuestRunning();
    static void ButtonFeedback();

    engine::Ref<engine::CanvasGroup> _activeQuestCanvasGroup;
    engine::Ref<engine::Image> _questFiller;
    engine::Ref<engine::Text> _questDescription;
    engine::Ref<engine::Text> _questCounter;
    engine::Ref<engine::GameObject> _journalPanel;
    engine::Ref<CurrentQuestUI> _currentQuestUI;
    engine::Ref<FinishedQuestsUI> _finishedQuestUI;
    engine::Ref<engine::GameObject> _currentQuestButton;
    engine::Ref<engine::GameObject> _journalQuestButton;
    engine::Ref<engine::Image> _currentQuestButtonBack;
    engine::Ref<engine::Image> _finishQuestButtonBack;
    engine::Ref<engine::Text> _finishedButtonText;
    engine::Ref<engine::Text> _currentTaskText;
    engine::RoutineHandle _fillAnimation;
    engine::Color _activeColor;
    engine::Color _unactiveColor;
    bool _isQuestPanelShown = false;
};

// The scene name's "_Name" key localised after the return text: where the current quest goes on.
// A scene that is no location has no such key, and the text names none.
std::string QuestReturnText(const Quest& quest);
