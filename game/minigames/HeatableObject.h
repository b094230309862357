#pragma once
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "game/minigames/HeatableData.h"
#include "game/world/BonfireWarmZone.h"
#include "game/minigames/QuestSaveableObject.h"


// A frozen story object thawed by a fire kept burning beside it. While its quest is current, each
// game minute a live fire's warm zone touches it takes a minute off the time still needed, and each
// minute without one puts a minute back, up to the full time; its blend shapes melt with the
// progress and the story hears the whole hours left whenever they change. The time left is kept in
// the slot; reaching 0 ends the counting for the scene's life (the story has moved on by the next
// load).
class HeatableObject : public QuestSaveableObject {
public:
    // Game hours still needed, and the hours it needs from frozen.
    static inline engine::Event<int, int> OnUpdateHeatTime;

    struct Parts {
        // Carries the blend shapes that show the thaw.
        engine::MeshRenderer* mesh = nullptr;
        // What fires' warm zones meet; on only while the object's quest is current.
        engine::Collider* activeCollider = nullptr;
    };
    void SetParts(const Parts& parts);
    // The blend-shape weight of a thawed object, the shapes driven (0 .. count-1), the full time.
    void SetThaw(float targetValue, int keysCount, int gameHoursToHeat);

    int LeftTime() const;
    int TotalTime() const { return _totalTime; }
    bool IsFinished() const { return _isHeatFinished; }
    const BonfireWarmZone* CurrentWarmZone() const { return _currentWarmZone.Get(); }
    float CurrentWeight() const;
    const HeatableData* Data() const { return _data.get(); }

    void OnNewMinute(int minute);

    void Initialize() override;
    void OnNewQuest(const Quest* quest, int currentQuestNumber) override;
    void OnPrepareSave() override;
    void OnLoadSave(SaveData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

private:
    bool HasValidTime() const { return _gameHoursToHeat > 0; }
    float WeightFor(int leftTime) const;
    void ApplyWeight();

    engine::Ref<engine::MeshRenderer> _skinnedMesh;
    engine::Ref<engine::Collider> _activeCollider;
    float _targetValue = 100.0f;
    int _keysCount = 1;
    int _gameHoursToHeat = 1;
    engine::Ref<BonfireWarmZone> _currentWarmZone;
    std::shared_ptr<HeatableData> _data = std::make_shared<HeatableData>();
    int _totalTime = 60;
    int _leftHours = 0;
    int _lastLeftHoursValue = 0;
    bool _isReadyToHeat = true;
    bool _isHeatFinished = false;
    bool _invalidTimeLogged = false;
};
