#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

class TorchView;

// The torch's two numbers, from content/settings/TorchSettings.json.
struct TorchSettings {
    // Added to the 0..100 condition per event, so burning gives a negative number.
    int _lossPerEvent = -1;
    int _minutesPerEvent = 5;
    static TorchSettings Load();
    template <class A>
    void Serialize(A& a) {
        a("_lossPerEvent", _lossPerEvent);
        a("_minutesPerEvent", _minutesPerEvent);
        a.CheckRange("_lossPerEvent", _lossPerEvent, -100, 100, -1);
        a.CheckRange("_minutesPerEvent", _minutesPerEvent, 1, 24 * 60, 5);
    }
};

// The torch in the player's hand burns down: every `_minutesPerEvent` game minutes while it burns
// it adds `_lossPerEvent` to the condition of the torch item in hand (twice that during a
// blizzard). When the item breaks the inventory removes it and the flame goes out.
class Torch : public engine::Behaviour {
public:
    static constexpr int BlizzardConditionLossMultiplier = 2;

    void SetSettings(const TorchSettings& settings) {
        _lossPerEvent = settings._lossPerEvent;
        _minutesPerEvent = settings._minutesPerEvent;
    }
    void SetView(TorchView* view);

    // The hands view lights it when the torch is taken and puts it out when it goes away.
    void Activate();
    void Deactivate();
    bool IsActive() const { return _isActive; }
    int GetConditionLoss() const;

    void TryToUpdateTorchCondition(int minute);

    void Awake() override;
    void OnDestroy() override;

private:
    // The condition of the item in hand as a fraction (0 without one).
    static float ActiveCondition();

    int _lossPerEvent = -1;
    int _minutesPerEvent = 5;
    engine::Ref<TorchView> _view;
    // Kept across a put-away, so the first event after taking the torch again may come early.
    int _minutesCounter = 0;
    bool _isActive = false;
};
