/*
 * Fills the note window's header, text and picture from a quest item and raises the save slot's
 * count of viewed notes. Enabling binds the item menu's note event and the close button, and
 * disabling unbinds both. One open flag joins showing and hiding, so repeating either has no
 * effect.
 */
#include "game/inventory/InventoryNoteView.h"

#include <algorithm>

#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/inventory/InventoryItemContextMenu.h"
#include "game/inventory/QuestItem.h"
#include "game/inventory/Slot.h"
#include "game/shell/EventBinding.h"
#include "game/shell/save/SaveSlotData.h"
#include "game/shell/save/SaveSystem.h"

void InventoryNoteView::SetParts(const Parts& parts) {
    const bool bound = enabled() && gameObject()->activeInHierarchy();
    // Unbinding needs the old close button, so it comes before the swap; afterwards the old button
    // would keep its handler.
    if (bound) OnDisable();
    _header = parts.header;
    _description = parts.description;
    _closeButton = parts.closeButton;
    _icon = parts.icon;
    if (bound) OnEnable();
}

void InventoryNoteView::OnEnable() {
    BindEvent(true, InventoryItemContextMenu::OnTryToShowNote, this, ENGINE_METHOD(InventoryNoteView::OnTryToShowNote));
    if (auto* button = _closeButton.Get()) BindEvent(true, button->onClick, this, ENGINE_METHOD(InventoryNoteView::CloseButtonClick));
}

void InventoryNoteView::OnDisable() {
    BindEvent(false, InventoryItemContextMenu::OnTryToShowNote, this, ENGINE_METHOD(InventoryNoteView::OnTryToShowNote));
    if (auto* button = _closeButton.Get()) BindEvent(false, button->onClick, this, ENGINE_METHOD(InventoryNoteView::CloseButtonClick));
}

void InventoryNoteView::TryToShowNote(const Slot* slot) {
    if (_isOpen || !slot || slot->IsEmpty()) return;
    const QuestItem* note = slot->Item()->GetQuest();
    if (!note) return;
    _isOpen = true;
    const engine::Localization& texts = engine::Localization::Current();
    if (auto* header = _header.Get()) header->SetText(texts.Get(note->LocalHeaderCode));
    if (auto* description = _description.Get()) description->SetText(texts.Get(note->LocalDescCode));
    if (auto* icon = _icon.Get()) icon->SetSprite(note->ItemIcon);
    // Every opening counts, a note read before too, but never past the notes picked up.
    const SaveSystem* saves = SaveSystem::Instance();
    // With 2 notes picked up, a count of 1 becomes 2 and the next opening stays at 2. The inner
    // max keeps the upper bound from dropping below 0, which std::clamp forbids. Without a save
    // slot the note opens uncounted.
    if (SaveSlotData* data = saves ? saves->SaveSlot() : nullptr)
        data->ViewedNotes = std::clamp(data->ViewedNotes + 1, 0, std::max(0, data->TotalNotes));
    Window::Show();
    // Raised last, so listeners find the new count and the open flag already set.
    OnReadingNote.Invoke();
}

void InventoryNoteView::Hide() {
    if (!_isOpen) return;
    _isOpen = false;
    Window::Hide();
}
