#pragma once
#include <limits>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine

class SaveData;
struct TutorialStateSetting;

// The HUD's health bar: it eases to each new value, goes from the full colour through the medium
// one to the low one, and offers a rewarded refill at low health, at most once per cooldown.
class HealthView : public engine::Behaviour {
public:
    static constexpr float FillTime = 0.2f;
    static constexpr float OfferFadeTime = 0.5f;
    static constexpr float AnimationTime = 0.3f;
    static constexpr const char* DescriptionKey = "Description_Health";

    // The bar was tapped: its position and the localised description.
    static inline engine::Event<engine::Vector3, const std::string&> OnDescriptionClick;
    // The health refill advert was watched to its reward: 50 health points.
    static inline engine::Event<> OnRVRefillHealth;

    struct Parts {
        engine::GameObject* bar = nullptr;
        engine::Image* filler = nullptr;
        engine::CanvasGroup* refillButton = nullptr;
    };
    void SetParts(const Parts& parts);
    void SetColors(engine::Color full, engine::Color medium, engine::Color low);

    // Low to medium over the lower half, medium to full over the upper half.
    static engine::Color BlendFor(float value, engine::Color full, engine::Color medium, engine::Color low);

    void UpdateView(float value);
    void CheckRefill(float value);
    void Show();
    void Hide();
    void OnHealthViewClick();
    void OnRefillButtonClick();

    bool IsShown() const;
    bool IsRefillOfferShowed() const { return _isRefillOfferShowed; }
    float LastValue() const { return _lastValue; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnLoadSave(SaveData& data);
    void OnUpdateTutorialState(const TutorialStateSetting& setting);
    void OnFinishTutorial();
    void SetOfferShown(bool shown);
    static float CurrentHealth();

    engine::Ref<engine::GameObject> _healthBar;
    engine::Ref<engine::Image> _healthFiller;
    engine::Ref<engine::CanvasGroup> _refillHealthButton;
    engine::Color _fullColor{0.4f, 0.8f, 0.35f, 1};
    engine::Color _mediumColor{0.95f, 0.75f, 0.2f, 1};
    engine::Color _lowColor{0.85f, 0.2f, 0.15f, 1};
    float _lastRefillTime = std::numeric_limits<float>::lowest();
    float _lastValue = std::numeric_limits<float>::lowest();
    bool _isRefillOfferShowed = false;
};
