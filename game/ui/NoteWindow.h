#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "game/shell/windows/Window.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
struct NoteData;

// A card with a header, a description and an OK button that hides it: both of the HUD's small
// information windows.
class InfoWindow : public Window {
public:
    struct Parts {
        engine::Text* header = nullptr;
        engine::Text* description = nullptr;
        engine::Button* okButton = nullptr;
        engine::Text* okText = nullptr;
    };
    void SetParts(const Parts& parts);

    void OnOKButtonClicked() { Hide(); }

    void OnEnable() override { Bind(true); }
    void OnDisable() override { Bind(false); }

protected:
    // Localised texts; an empty key leaves the text empty.
    void SetTexts(const std::string& header, const std::string& description, const std::string& ok);
    virtual void Bind(bool on);

    engine::Ref<engine::Text> _header;
    engine::Ref<engine::Text> _description;
    engine::Ref<engine::Button> _okButton;
    engine::Ref<engine::Text> _okText;
};

// Shows a note the player read in the world, over the game, which goes on. A second note read
// while one is open takes its place.
class NoteWindow : public InfoWindow {
public:
    // Sets the description's alignment anew each time, so one note's layout never carries over to
    // the next. A note without a description shows an empty one, logged.
    void Init(const NoteData& data);

protected:
    void Bind(bool on) override;
};

// A fixed message about the days that have gone by; nothing in the game opens it yet.
class DaysGoneWindow : public InfoWindow {
public:
    void Show() override;
};
