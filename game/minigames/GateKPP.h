#pragma once
#include <memory>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Light.h"
#include "game/minigames/GateData.h"
#include "game/minigames/QuestSaveableObject.h"
#include "game/shell/Interactable.h"
#include "game/shell/difficulty/Difficulties.h"


// The push button beside the checkpoint gate: lit and within the player's reach only while the
// gate waits for it. A press is heard by the game's gate.
class GakeKPPButton : public Interactable {
public:
    static constexpr const char* NameKey = "Gate_Button";
    static inline engine::Event<> OnPressGateButton;

    void SetParts(engine::Light* light, engine::Collider* collider) {
        _light = light;
        _collider = collider;
    }
    // Collider and light on or off together.
    void Initialize(bool status);
    bool IsLit() const;

    std::string GetName() override;
    void Interact() override;

private:
    engine::Ref<engine::Light> _light;
    engine::Ref<engine::Collider> _collider;
};

// The checkpoint's two-leaf sliding gate. At its quest the button lights; a press slides the leaves
// apart to their open places with a rumble and the game saves. Free play opens it at once, and the
// first load of a slot that has passed its quest finds it open. It never closes again.
class GateKPP : public QuestSaveableObject {
public:
    static constexpr float DefaultMovingTime = 4.0f;

    struct Parts {
        GakeKPPButton* button = nullptr;
        engine::Transform* rightPart = nullptr;
        engine::Transform* leftPart = nullptr;
        engine::Transform* rightPoint = nullptr;
        engine::Transform* leftPoint = nullptr;
        engine::AudioSource* gateSource = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetMovingTime(float seconds) { _movingTime = seconds; }

    bool IsOpen() const;
    GakeKPPButton* Button() const { return _button.Get(); }
    engine::Transform* RightPart() const { return _moveableRightPart.Get(); }
    engine::Transform* LeftPart() const { return _moveableLeftPart.Get(); }
    engine::AudioSource* GateSource() const { return _gateSource.Get(); }
    const GateData* Data() const { return _data.get(); }

    void Open();
    void RefreshButtonState();
    void OnPressGateButton();
    void OnSetMode(Playmodes mode);

    void Initialize() override;
    void OnNewQuest(const Quest* quest, int currentQuestNumber) override;
    void OnCompleteAllQuests() override;
    void OnPrepareSave() override;
    void OnLoadSave(SaveData& data) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void PutLeavesOpen();

    engine::Ref<GakeKPPButton> _button;
    engine::Ref<engine::Transform> _moveableRightPart, _moveableLeftPart;
    engine::Ref<engine::Transform> _targetRightPoint, _targetLeftPoint;
    float _movingTime = DefaultMovingTime;
    engine::Ref<engine::AudioSource> _gateSource;
    std::shared_ptr<GateData> _data = std::make_shared<GateData>();
};
