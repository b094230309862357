#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/progression/TutorialStateSetting.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

// The tutorial's card: a header, a description and one OK button. Only OK closes it.
class LessonWindow : public Window {
public:
    using LessonData = ::LessonData;

    static constexpr const char* LocalizePrefix = "Tutorial_";
    static constexpr const char* LocalizeInfoHeaderPostfix = "_InfoHeader";
    static constexpr const char* LocalizeInfoDescPostfix = "_InfoDesc";
    static constexpr const char* GotItKey = "Tutorial_GotIt";

    // OK was pressed, with OnLessonClick; the tutorial flow subscribes per opening.
    engine::Event<PlayerActionsTypes> OnOKButtonClick;
    // The ads stay away while a card is open.
    static inline engine::Event<> OnShowLessondWindow;
    static inline engine::Event<> OnHideLessonWindow;
    // A card opened with given keys asks the inventory screen to close first.
    static inline engine::Event<> OnCloseInventory;

    struct Parts {
        engine::CanvasGroup* canvasGroup = nullptr;
        engine::Text* headerText = nullptr;
        engine::Text* descriptionText = nullptr;
        engine::Button* button = nullptr;
        engine::Text* buttonText = nullptr;
    };
    void SetParts(const Parts& parts);

    // Opens the card for a tutorial step; ignored without a step, without its Info record or
    // while a card is open.
    void Init(const TutorialStateSetting* step);
    void Init(const LessonData& data);
    void OnOKPressed();

    bool IsActive() const { return _isActive; }
    // Whether a card is open anywhere (the ads ask).
    static bool IsAnyOpen() { return _openCount > 0; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Open(const std::string& headerKey, const std::string& descriptionKey);
    void SetOpen(bool open);

    engine::Ref<engine::Text> _headerText;
    engine::Ref<engine::Text> _descriptionText;
    engine::Ref<engine::Button> _button;
    engine::Ref<engine::Text> _buttonText;
    engine::Ref<engine::Button> _boundButton;
    bool _isActive = false;
    static inline int _openCount = 0;
};
