#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class Collectable;
class Quest;
class SaveData;

// Lets a placed pick-up appear only around the story quest that needs it: shown while that quest
// is current, and before or after it as its two flags say; once collected it stays hidden.
class QuestCollectableAvailability : public engine::Behaviour {
public:
    // After a load the refresh runs one frame later and again this long after that, so the
    // pick-up's own restore (which checks its record 1 s after binding) does not undo it.
    static constexpr float LoadRefreshDelay = 1.05f;

    int TargetQuestNumber() const { return _targetQuestNumber; }
    bool HasValidTargetQuest() const { return _targetQuestNumber >= 0; }
    void SetTarget(int questNumber, bool hideBeforeTargetQuest, bool hideAfterTargetQuest);

    // Shown or hidden by the rule above; nothing without a target or a pick-up.
    void RefreshAvailability();
    void HideCollectable();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void Bind(bool on);
    void OnQuest(const Quest*, int) { RefreshAvailability(); }
    void OnLoadSave(SaveData&);
    engine::Routine DelayedRefresh();

    int _targetQuestNumber = -1;
    bool _hideBeforeTargetQuest = true;
    bool _hideAfterTargetQuest = true;
    engine::Ref<Collectable> _collectable;
    engine::RoutineHandle _delayedRefresh;
};

// The "questAvailability" value of any pick-up's scene entry: {"target": 4, "hideBefore": true,
// "hideAfter": true} adds the component.
void RegisterQuestCollectableAvailabilityReader();
