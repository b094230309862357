#pragma once
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/progression/TutorialStates.h"

namespace engine {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
class Transform;
}  // namespace engine

// A marker on a trigger collider of a tutorial scene: entering it completes the step with the
// same state, when that step waits for a trigger.
class TutorialTrigger : public engine::Behaviour {
public:
    TutorialStates State = TutorialStates::Info_GreetingsAndTemperature;
};

// The dark frame around the touch target: four panels leave a square hole of the step's width.
class TutorialTouchWindow : public engine::Behaviour {
public:
    static constexpr float AnimationTime = 0.3f;
    // How far past the hole's edge each panel's centre sits: half of the panel's own size, so a
    // panel reaches from the hole to beyond any screen edge.
    static constexpr float SidePanelOffset = 1500.0f;
    static constexpr float VerticalPanelOffset = 1000.0f;

    struct Parts {
        std::vector<engine::Image*> blackImages;
        engine::RectTransform* center = nullptr;
        engine::RectTransform* left = nullptr;
        engine::RectTransform* right = nullptr;
        engine::RectTransform* top = nullptr;
        engine::RectTransform* bottom = nullptr;
    };
    void SetParts(const Parts& parts);

    void ShowWindow(float alpha);
    void SetSize(float size);
    void HideWindow();

private:
    std::vector<engine::Ref<engine::Image>> _blackImages;
    engine::Ref<engine::RectTransform> _center;
    engine::Ref<engine::RectTransform> _left;
    engine::Ref<engine::RectTransform> _right;
    engine::Ref<engine::RectTransform> _top;
    engine::Ref<engine::RectTransform> _bottom;
    std::vector<engine::RoutineHandle> _fades;
};

// The task line with its tick: what the step asks, ticked when it is done.
class TutorialTaskPanel : public engine::Behaviour {
public:
    static constexpr float ShowDelayTime = 0.4f;
    static constexpr float FadeTime = 0.2f;
    static constexpr float TickTime = 0.5f;

    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Transform* mark = nullptr;
        engine::Text* tutorialText = nullptr;
    };
    void SetParts(const Parts& parts);

    // Keeps the text and shows it 0.4 s later; a later call before then replaces the text.
    void ShowDelay(const std::string& text);
    void Show();
    void Done();

    const std::string& Lesson() const { return _lesson; }

private:
    void FadeTo(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Transform> _mark;
    engine::Ref<engine::Text> _tutorialText;
    std::string _lesson;
    engine::RoutineHandle _tick;
};
