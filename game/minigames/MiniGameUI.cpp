/*
 * Keeps references to the overlay's three labels, writes localised text into whichever of them are
 * set, and passes the exit press on through an event, so the overlay needs no link to the game it
 * belongs to.
 */
#include "game/minigames/MiniGameUI.h"

#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

void MiniGameUI::SetLabels(engine::Text* header, engine::Text* rules, engine::Text* exit) {
    _header = header;
    _rules = rules;
    _exit = exit;
}

void MiniGameUI::OnExitMiniGameButtonPress() {
    if (_onExitMiniGamePressed.HasListeners()) _onExitMiniGamePressed.Invoke();
}

void MiniGameUI::StartHook() {
    if (auto* exit = _exit.Get()) exit->SetText(engine::Localized(ExitKey));
}

void MiniGameUI::FillTexts(const std::string& headerKey, const std::string& rulesKey) {
    if (auto* header = _header.Get()) header->SetText(engine::Localized(headerKey));
    if (auto* rules = _rules.Get()) rules->SetText(engine::Localized(rulesKey));
}
