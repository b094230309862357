/*
 * Writes the localised string for a key into the Text on the same object; enabling, a key change
 * and RefreshAll meet in Refresh, which leaves the Text alone while the key is empty.
 */
#include "engine/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/Localization.h"
#include "engine/ui/Text.h"

namespace engine {

void LocalizedText::SetKey(std::string key) {
    key_ = std::move(key);
    // While inactive the key is just stored; OnEnable applies it later.
    if (isActiveAndEnabled()) Refresh();
}

void LocalizedText::Refresh() {
    if (key_.empty()) return;
    if (Text* t = GetComponent<Text>()) t->SetText(Localization::Current().Get(key_));
}

void LocalizedText::RefreshAll() {
    for (LocalizedText* lt : World::Current().FindObjectsOfType<LocalizedText>()) lt->Refresh();
}

void LocalizedText::OnEnable() {
    UIBehaviour::OnEnable();
    Refresh();
}

}  // namespace engine
