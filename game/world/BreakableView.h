#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

// The HUD's health bar of the breakable in view: its name and how much is left, shown when the
// player starts looking at a tree, rock or crate, popping at every blow, hidden when it breaks or
// the player looks away from it whole.
class BreakableView : public engine::Behaviour {
public:
    static constexpr float PopTime = 0.2f;

    void SetParts(engine::CanvasGroup* group, engine::Image* healthFiller, engine::Text* objectName);

    bool IsShown() const;
    float Fill() const;
    std::string ObjectName() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnInitializeHealthView(const std::string& name, float value);
    void OnUpdateHealth(float value);
    void OnDisableHealthView();

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Image> _healthFiller;
    engine::Ref<engine::Text> _objectName;
    engine::RoutineHandle _pop;
};
