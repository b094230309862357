#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/BuildingData.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/shell/Interactable.h"

class Item;

// One requirement of a build: the item and how many units of it the structure takes.
struct BuildingItem {
    const ::Item* Item = nullptr;
    int Count = 0;
};

// The world-space panel over a build site: an icon and a counter per requirement, a finished
// requirement's slot shrunk with its done icon.
class BuildableView : public engine::Behaviour {
public:
    static constexpr float PopTime = 0.3f;
    static constexpr float FinishHideDelay = 1.0f;
    static constexpr float DoneSlotScale = 0.7f;

    struct Parts {
        engine::GameObject* view = nullptr;
        std::vector<engine::Transform*> panels;
        std::vector<engine::Image*> itemIcons, doneIcons;
        std::vector<engine::Text*> itemCounters;
    };
    void SetParts(const Parts& parts);

    void Init(const std::vector<BuildingItem>& requirements);
    void UpdateView(const std::vector<BuildingItem>& requirements, const std::vector<int>& counts);
    void Show();
    void Hide();
    void Finish();

    bool IsShowed() const { return _isShowed; }
    bool IsFinished() const { return _isFinished; }
    engine::GameObject* View() const { return _view.Get(); }
    std::string CounterText(std::size_t slot) const;
    bool IsDoneShown(std::size_t slot) const;

    void Awake() override;

private:
    engine::Ref<engine::GameObject> _view;
    std::vector<engine::Ref<engine::Transform>> _panels;
    std::vector<engine::Ref<engine::Image>> _itemIcons, _doneIcons;
    std::vector<engine::Ref<engine::Text>> _itemCounters;
    bool _isShowed = false;
    bool _isFinished = false;
};

// A structure the story has the player build by carrying its materials to it (the gorge's bridge).
// While its quest is current each delivered unit shows more of it and pushes its blocking cage
// along; with every count met it is complete, the cage and the rock border go and the story hears
// of it. The counts live in the slot, so building can be spread over several visits.
class BuildableObject : public QuestSaveableObject {
public:
    static inline engine::Event<> OnBuildComplete;

    struct Parts {
        std::vector<engine::GameObject*> openedObjects;
        BuildableView* view = nullptr;
        engine::GameObject* blockingCage = nullptr;
        engine::GameObject* rockBorder = nullptr;
        engine::Collider* activeCollider = nullptr;
        engine::Transform* cageStart = nullptr;
        engine::Transform* cageFinish = nullptr;
        engine::AudioSource* audioSource = nullptr;
        std::vector<std::shared_ptr<engine::AudioClip>> buildSounds;
    };
    void SetParts(const Parts& parts);
    void SetRequirements(std::vector<BuildingItem> requirements) { _requiriments = std::move(requirements); }

    const std::vector<BuildingItem>& Requirements() const { return _requiriments; }
    const BuildingData* Data() const { return _data.get(); }
    int Delivered() const { return _currentRequiredCount; }
    int Total() const { return _totalRequiredCount; }
    bool IsComplete() const { return _isComplete; }
    BuildableView* View() const { return _view.Get(); }
    engine::GameObject* BlockingCage() const { return _blockingCage.Get(); }
    engine::GameObject* RockBorder() const { return _rockBorder.Get(); }
    const std::vector<engine::Ref<engine::GameObject>>& Pieces() const { return _openedObjects; }

    // The items still missing, in requirement order; empty while inactive or with nothing missing.
    std::vector<const Item*> GetCurrentRequiredItem() const;
    void AddItem(const Item* item, int count);
    void TryToShowUI();
    void TryToHideUI();

    void Initialize() override;
    void OnNewQuest(const Quest* quest, int currentQuestNumber) override;
    void OnCompleteAllQuests() override;
    void OnPrepareSave() override;
    void OnLoadSave(SaveData& data) override;

private:
    const std::vector<int>& Counts() const;
    void Recalculate();
    void ShowPieces(float fraction);
    void Complete();
    void FitCounts(const std::string& slotName);

    std::vector<BuildingItem> _requiriments;
    std::vector<engine::Ref<engine::GameObject>> _openedObjects;
    engine::Ref<BuildableView> _view;
    engine::Ref<engine::GameObject> _blockingCage, _rockBorder;
    engine::Ref<engine::Collider> _activeCollider;
    engine::Ref<engine::Transform> _blockingCageStartPoint, _blockingCageFinishPoint;
    engine::Ref<engine::AudioSource> _audioSource;
    std::vector<std::shared_ptr<engine::AudioClip>> _buildSounds;
    std::shared_ptr<BuildingData> _data = std::make_shared<BuildingData>();
    int _currentRequiredCount = 0;
    int _totalRequiredCount = 0;
    bool _isComplete = false;
};

// The spot on a build site the player looks at and uses: it shows the builder's panel while in
// view, and each press hands over one unit of the first missing item the player carries.
class Bridge : public Interactable {
public:
    static constexpr const char* NameKey = "Bridge_BuildSpot";
    static constexpr const char* NoResourceThought = "Thought_DontHaveResourceToBuild";
    // A localised line for the player's thought.
    static inline engine::Event<const std::string&> OnCallThought;

    void SetQuestObject(BuildableObject* builder) { _questObject = builder; }
    BuildableObject* QuestObject() const { return _questObject.Get(); }

    std::string GetName() override;
    void InitFocus() override;
    void LostFocus() override;
    void Interact() override;

private:
    engine::Ref<BuildableObject> _questObject;
};
