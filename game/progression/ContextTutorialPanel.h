#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/storage/EnumTraits.h"

namespace engine {
class CanvasGroup;
class Text;
}  // namespace engine

enum class ContextTutorialType {
    Bonfire = 0,
    Shelter = 1,
    Build = 2,
};
ENGINE_ENUM_NAMES(ContextTutorialType, Bonfire, Shelter, Build)

// A one-time hint on the HUD after the tutorial: the first placement of a crafted bonfire,
// shelter or box asks the player to find a place and build, once per slot.
class ContextTutorialPanel : public engine::Behaviour {
public:
    static constexpr float FadeTime = 0.2f;

    // A hint was closed by the craft panel: the inventory shows its own next craft hint.
    static inline engine::Event<> OnShowInventoryStage;

    void SetParts(engine::CanvasGroup* canvasGroup, engine::Text* tutorialText);

    void ShowTutorialPanel(ContextTutorialType type);
    void HideTutorialPanel();
    bool IsShowing() const { return _isLessonAboutOpenInventoryShowed; }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Bind(bool on);
    void OnEnterBuildingMode();
    void OnExitBuildingMode();
    void OnOpenCraftWindow();
    void FadeTo(float alpha);

    engine::Ref<engine::CanvasGroup> _canvasGroup;
    engine::Ref<engine::Text> _tutorialText;
    bool _isLessonAboutOpenInventoryShowed = false;
};
