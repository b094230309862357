#pragma once
#include <array>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

class ClothesHandler;
class ClothSlot;
class SaveData;

// The game clock in the corner of the HUD, "HH:mm" of the game day, changed on every game minute;
// a tap describes the day and the hour.
class TimeUI : public engine::Behaviour {
public:
    static inline engine::Event<engine::Vector3, const std::string&> OnDescriptionClick;

    void SetParts(engine::CanvasGroup* group, engine::Text* text);
    static std::string Format(int hour, int minute);
    const std::string& Text() const;
    bool IsShown() const;

    void OnTimeViewClick();
    void Show();
    void Hide();

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnNewMinute(int minute);
    void OnLoadSave(SaveData&) { Show(); }

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _text;
};

// Four small clothing icons beside the bars that light up only for a worn-out piece: the warning
// colour at or below 50 condition, the critical one at or below 25.
class ClothesConditionHud : public engine::Behaviour {
public:
    static constexpr size_t SlotCount = 4;

    // `backings` (optional) are the dark discs under the icons, lit and put out with them.
    void SetParts(std::array<engine::Image*, SlotCount> icons, engine::Color warning, engine::Color critical,
                  std::array<engine::Image*, SlotCount> backings = {});
    void SetConditions(float warning, float critical) {
        _warningCondition = warning;
        _criticalCondition = critical;
    }
    // Head, body, legs and shoes from positions 0 to 3; a shorter list leaves the rest dark.
    void UpdateHud(std::span<const std::shared_ptr<ClothSlot>> slots);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnClothesChanged(const std::array<std::shared_ptr<ClothSlot>, SlotCount>& clothes) { UpdateHud(clothes); }
    void OnLoadSave(SaveData&);
    void UpdateFromHandler();

    engine::Ref<ClothesHandler> _clothesHandler;
    std::array<engine::Ref<engine::Image>, SlotCount> _icons;
    std::array<engine::Ref<engine::Image>, SlotCount> _backings;
    float _warningCondition = 50.0f;
    float _criticalCondition = 25.0f;
    engine::Color _warningColor{1, 0.8f, 0.3f, 1};
    engine::Color _criticalColor{0.9f, 0.25f, 0.2f, 1};
};

// The HUD's one tooltip: the short text a tapped bar, the clock or the money panel asks for, up
// for 4 s after the latest ask.
class DescriptionPanelUI : public engine::Behaviour {
public:
    static constexpr float ShowTime = 4.0f;
    static constexpr float FadeTime = 0.2f;

    void SetParts(engine::CanvasGroup* group, engine::Text* text);
    void ShowDescriptionPanel(engine::Vector3 position, const std::string& text);
    void HideDescriptionPanel();
    void HideImmediately();
    const std::string& Text() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _descriptionText;
    float _startTime = 0.0f;
};
