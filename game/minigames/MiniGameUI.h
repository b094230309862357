#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// Base of a mini game's screen overlay: its header, rules and exit label, and the exit button's
// press, which the open game hears.
class MiniGameUI : public engine::Behaviour {
public:
    static constexpr const char* ExitKey = "Menu_Main_ExitGame";

    void SetLabels(engine::Text* header, engine::Text* rules, engine::Text* exit);
    engine::Text* Header() const { return _header.Get(); }
    engine::Text* Rules() const { return _rules.Get(); }
    engine::Text* Exit() const { return _exit.Get(); }

    template <class T, class M>
    void AddOnExitMiniGamePressed(T* owner, M method) {
        _onExitMiniGamePressed.Subscribe(owner, method);
    }
    template <class T, class M>
    void RemoveOnExitMiniGamePressed(T* owner, M method) {
        _onExitMiniGamePressed.Unsubscribe(owner, method);
    }
    bool HasExitListeners() const { return _onExitMiniGamePressed.ListenerCount() > 0; }

    // Bound to the overlay's exit button.
    void OnExitMiniGameButtonPress();

    // Fills the exit label; a subclass then fills its header and rules.
    virtual void StartHook();
    void Start() override { StartHook(); }

protected:
    // Localised texts for the two labels a game names.
    void FillTexts(const std::string& headerKey, const std::string& rulesKey);

    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _rules;
    engine::Ref<engine::Text> _exit;

private:
    engine::Event<> _onExitMiniGamePressed;
};
