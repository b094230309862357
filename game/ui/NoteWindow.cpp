/*
 * Fills the cards' localised texts and wires their OK button. A note arrives through
 * Note::OnShowNote and goes to Init, while the days-gone card sets its own fixed keys in Show.
 */
#include "game/ui/NoteWindow.h"

#include "engine/core/Log.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/minigames/Note.h"
#include "game/shell/EventBinding.h"

namespace {

void SetKey(const engine::Ref<engine::Text>& text, const std::string& key) {
    if (engine::Text* t = text.Get()) t->SetText(key.empty() ? std::string() : engine::Localization::Current().Get(key));
}

}  // namespace

// The old button must lose its handler while _okButton still points at it; after the swap it could
// no longer be reached here. A disabled window leaves the binding to OnEnable.
void InfoWindow::SetParts(const Parts& parts) {
    const bool bound = isActiveAndEnabled();
    if (bound) Bind(false);
    _header = parts.header;
    _description = parts.description;
    _okButton = parts.okButton;
    _okText = parts.okText;
    if (bound) Bind(true);
}

void InfoWindow::SetTexts(const std::string& header, const std::string& description, const std::string& ok) {
    SetKey(_header, header);
    SetKey(_description, description);
    SetKey(_okText, ok);
}

void InfoWindow::Bind(bool on) {
    if (engine::Button* ok = _okButton.Get()) BindEvent(on, ok->onClick, this, ENGINE_METHOD(InfoWindow::OnOKButtonClicked));
}

void NoteWindow::Init(const NoteData& data) {
    Show();
    if (data.DescriptionCode.empty())
        engine::Log::Warning("[NoteWindow] the note has no DescriptionCode; its description is empty");
    SetTexts(data.HeaderCode, data.DescriptionCode, data.OkButtonCode);
    if (engine::Text* description = _description.Get()) description->SetAlignment(data.DescriptionAlignment);
}

// Virtual, so the base's OnEnable, OnDisable and SetParts bind and release the note event together
// with the OK button.
void NoteWindow::Bind(bool on) {
    InfoWindow::Bind(on);
    BindEvent(on, Note::OnShowNote, this, ENGINE_METHOD(NoteWindow::Init));
}

void DaysGoneWindow::Show() {
    Window::Show();
    SetTexts("DaysGone_Header", "DaysGone_Desc", "DaysGone_OK");
}
