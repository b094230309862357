#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Quest;

// The journal's page of the current quest: its short and full texts, its picture and its icon, or
// where it goes on while it lies in another location.
class CurrentQuestUI : public engine::Behaviour {
public:
    // How often a quest set before the page's views exist is tried again.
    static constexpr float DelayedInitPeriod = 0.5f;

    struct Parts {
        engine::GameObject* currentQuestPanel = nullptr;
        engine::Text* shortDesc = nullptr;
        engine::Text* fullDesc = nullptr;
        engine::Image* logo = nullptr;
        engine::Image* icon = nullptr;
        // The page's own captions of the two tabs; may be missing.
        engine::Text* finishedButtonText = nullptr;
        engine::Text* currentTaskText = nullptr;
    };
    void SetParts(const Parts& parts);

    void Show();
    void Hide();
    // The quest under way, else the record's quest (between two quests, or in another location).
    void Refresh();
    void SetQuest(const Quest* quest);

    void OnNewQuest(const Quest* quest, int number);
    void OnLeftLocation(const Quest* quest);

    const Quest* ShownQuest() const { return _currentQuest; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Initialize();
    bool HasViews() const;

    engine::Ref<engine::GameObject> _currentQuestPanel;
    engine::Ref<engine::Text> _currentTaskShortDesc;
    engine::Ref<engine::Text> _currentTaskFullDesc;
    engine::Ref<engine::Image> _currentTaskLogo;
    engine::Ref<engine::Image> _currentTaskIcon;
    engine::Ref<engine::Text> _finishedButtonText;
    engine::Ref<engine::Text> _currentTaskText;
    const Quest* _currentQuest = nullptr;
    bool _isInitialized = false;
};
