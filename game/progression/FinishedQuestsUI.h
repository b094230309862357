#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/time/Routine.h"

namespace engine {
class Button;
class ContentSizeFitter;
class GameObject;
class RectTransform;
class Text;
class Transform;
class VerticalLayoutGroup;
}  // namespace engine
class FinishedQuestsUI;
class Quest;

// One line of the finished page: the quest's short text and its details button.
class FinishedQuestPanelUI : public engine::Behaviour {
public:
    void SetParts(engine::Text* detailsText, engine::Button* detailsButton);
    // Remembers the page and the quest's number; the button's caption is the details text.
    void Init(FinishedQuestsUI* ui, int number);
    // The details button.
    void OnClick();

    int Number() const { return _number; }
    engine::Button* DetailsButton() const;

private:
    engine::Ref<engine::Text> _detailsText;
    engine::Ref<engine::Button> _detailsButton;
    engine::Ref<FinishedQuestsUI> _ui;
    int _number = -1;
};

// The journal's page of the finished quests: one line per quest before the current one, in the
// story's order, each of which shows that quest's completion text in a pop-up for a while. Up to
// the authored number of lines the list keeps its authored layout; a longer one grows and
// scrolls.
class FinishedQuestsUI : public engine::Behaviour {
public:
    // Lines the authored layout holds; past it the list grows to fit and scrolls.
    static constexpr int AuthoredRows = 8;
    static constexpr float FittedTopPadding = 20.0f;
    static constexpr float FittedBottomPadding = 50.0f;

    struct Parts {
        engine::GameObject* finishQuestPanel = nullptr;
        engine::Transform* finishPanelsParent = nullptr;
        // The prefab each line is made from (a FinishedQuestPanelUI on its root, a text first).
        std::string rowPrefab;
        engine::GameObject* detailedInfoPanel = nullptr;
        engine::RectTransform* fitterPanel = nullptr;
        engine::VerticalLayoutGroup* fitterGroup = nullptr;
        engine::ContentSizeFitter* fitter = nullptr;
        engine::Text* detailedInfoText = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetDetailedInfoShowTime(float seconds) { _detailedInfoShowTime = seconds; }

    void Show();
    void Hide();
    // The lines for the record's quest number.
    void Refresh();
    void RebuildFinishedQuestList(int completedQuestCount);

    void OnNewQuest(const Quest* quest, int number);
    void OnLeftLocation(const Quest* quest);

    // A line's details button: the quest's completion text in the pop-up, for a while.
    void OnDetailedInfoClicked(int number);
    void OnDetailedInfoCloseClick() { HideInfo(); }
    void HideInfo();
    void HideInfoImmediate();

    const std::vector<engine::Ref<engine::GameObject>>& Rows() const { return _rows; }
    bool IsShowingDetail() const { return _isShowingDetail; }
    float DetailedInfoShowTime() const { return _detailedInfoShowTime; }
    float AnimationTime() const { return _animationTime; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    void StopAnimations();
    void DestroyRows();

    engine::Ref<engine::GameObject> _finishQuestPanel;
    engine::Ref<engine::Transform> _finishPanelsParent;
    std::string _rowPrefab;
    engine::Ref<engine::GameObject> _detailedInfoPanel;
    engine::Ref<engine::RectTransform> _fitterPanel;
    engine::Ref<engine::VerticalLayoutGroup> _fitterGroup;
    engine::Ref<engine::ContentSizeFitter> _fitter;
    engine::Ref<engine::Text> _detailedInfoText;
    float _detailedInfoShowTime = 4.0f;
    engine::Vector2 _fitterPanelSize{};
    float _animationTime = 0.3f;
    float _defaultTopPadding = 0.0f;
    bool _isShowingDetail = false;
    bool _isInitialized = false;
    engine::RoutineHandle _showAnimation;
    engine::RoutineHandle _hideAnimation;
    engine::RoutineHandle _deactivateAnimation;
    std::vector<engine::Ref<engine::GameObject>> _rows;
};
