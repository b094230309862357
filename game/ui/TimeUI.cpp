/*
 * Drives three HUD pieces: the clock readout, the icons for worn clothing and the shared tooltip.
 * They react to static game events, which each piece binds in OnEnable and releases in OnDisable
 * through its own Bind. The clock and the tooltip never call each other: a tap on the clock raises
 * OnDescriptionClick with a position and a line of text, and the panel, bound to that event as to
 * those of the need, health and money views, shows it. Each piece needs SetParts to have something
 * to draw on; without its parts the handlers pass over the drawing.
 */
#include "game/ui/TimeUI.h"

#include <cstdio>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/text/Localization.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextEffects.h"
#include "game/construction/ConstructionHandler.h"
#include "game/inventory/ClothesHandler.h"
#include "game/inventory/InventoryManager.h"
#include "game/inventory/InventoryView.h"
#include "game/player/PlayerManager.h"
#include "game/progression/CutsceneController.h"
#include "game/progression/TutorialUI.h"
#include "game/shell/EventBinding.h"
#include "game/shell/audio/VibrateSystem.h"
#include "game/shell/save/SaveSystem.h"
#include "game/shell/time/TimeSystem.h"
#include "game/ui/HealthView.h"
#include "game/ui/NeedsView.h"
#include "game/ui/UIFades.h"

namespace {

// Alpha alone would leave an invisible group still catching touches, so all three properties
// change together. A null group is ignored, which lets callers pass an empty reference's Get()
// straight in.
void SetGroupShown(engine::CanvasGroup* group, bool shown) {
    if (!group) return;
    group->SetAlpha(shown ? 1.0f : 0.0f);
    group->SetInteractable(shown);
    group->SetBlocksRaycasts(shown);
}

}  // namespace

// ----- TimeUI -------------------------------------------------------------------------------------

void TimeUI::SetParts(engine::CanvasGroup* group, engine::Text* text) {
    _canvasGroup = group;
    _text = text;
}

// Both numbers are padded to two digits, so 7 and 5 give "07:05". The buffer bounds the output:
// snprintf cuts a longer text instead of writing past the end.
std::string TimeUI::Format(int hour, int minute) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", hour, minute);
    return text;
}

const std::string& TimeUI::Text() const {
    // The result is returned by reference, so the fallback must outlive the call; a local string
    // would leave the caller with a dangling reference.
    static const std::string empty;
    engine::Text* text = _text.Get();
    return text ? text->text() : empty;
}

// Any alpha above zero counts as shown, and a missing group counts as hidden.
bool TimeUI::IsShown() const {
    engine::CanvasGroup* group = _canvasGroup.Get();
    return group && group->alpha() > 0.0f;
}

void TimeUI::Show() { SetGroupShown(_canvasGroup.Get(), true); }
void TimeUI::Hide() { SetGroupShown(_canvasGroup.Get(), false); }

void TimeUI::OnNewMinute(int minute) {
    TimeSystem* clock = TimeSystem::Instance();
    // The event carries only the minute, so the hour is read from the clock at this moment;
    // without a clock it reads 0.
    if (engine::Text* text = _text.Get()) text->SetText(Format(clock ? clock->ActiveHour() : 0, minute));
}

// Builds the tooltip line and sends it with this object's position. On day 3 at hour 7 it is the
// window label, a space, "3" joined directly to the day text, a space, then "7" joined directly to
// the hour text.
void TimeUI::OnTimeViewClick() {
    // With nobody listening, the lookups and the string building are skipped.
    if (OnDescriptionClick.ListenerCount() == 0) return;
    TimeSystem* clock = TimeSystem::Instance();
    const engine::Localization& text = engine::Localization::Current();
    const std::string line = text.Get("Menu_TimeWindow") + " " + std::to_string(clock ? clock->ActiveDay() : 0) +
                             text.Get("Menu_Daysd") + " " + std::to_string(clock ? clock->ActiveHour() : 0) +
                             text.Get("Menu_Hours");
    OnDescriptionClick.Invoke(transform()->position(), line);
}

// Hidden until a game is loaded: before that the clock has no time to tell.
void TimeUI::OnEnable() {
    // Hiding comes before binding, so a Show from a bound event is not undone by this call.
    Hide();
    Bind(true);
}

void TimeUI::OnDisable() { Bind(false); }

void TimeUI::Bind(bool on) {
    // One list serves both binding and unbinding, so an event added here is also released. Three
    // events bring the clock back: a loaded save, leaving construction mode and the start of the
    // tutorial. Entering construction mode and a starting cutscene hide it.
    BindEvent(on, TimeSystem::OnNewMinute, this, ENGINE_METHOD(TimeUI::OnNewMinute));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(TimeUI::OnLoadSave));
    BindEvent(on, ConstructionHandler::OnEnterConstructionMode, this, ENGINE_METHOD(TimeUI::Hide));
    BindEvent(on, ConstructionHandler::OnExitConstructionMode, this, ENGINE_METHOD(TimeUI::Show));
    BindEvent(on, CutsceneController::OnStartCutscene, this, ENGINE_METHOD(TimeUI::Hide));
    BindEvent(on, TutorialUI::OnStartTutorial, this, ENGINE_METHOD(TimeUI::Show));
}

// ----- ClothesConditionHud ------------------------------------------------------------------------

void ClothesConditionHud::SetParts(std::array<engine::Image*, SlotCount> icons, engine::Color warning,
                                   engine::Color critical, std::array<engine::Image*, SlotCount> backings) {
    for (size_t i = 0; i < SlotCount; ++i) {
        _icons[i] = icons[i];
        _backings[i] = backings[i];
    }
    _warningColor = warning;
    _criticalColor = critical;
}

// Lights each icon by its slot's condition. With the default limits of 50 and 25, a piece at 60
// stays dark, one at 40 gets the warning colour and one at exactly 25 the critical colour. A
// missing slot, an empty slot and a list that is too short all count as not worn out.
void ClothesConditionHud::UpdateHud(std::span<const std::shared_ptr<ClothSlot>> slots) {
    for (size_t i = 0; i < SlotCount; ++i) {
        engine::Image* icon = _icons[i].Get();
        if (!icon) continue;
        const ClothSlot* slot = i < slots.size() ? slots[i].get() : nullptr;
        const bool worn = slot && !slot->IsEmpty() && slot->Condition() <= _warningCondition;
        if (worn) {
            // The critical limit is tested only for a piece already at or below the warning limit,
            // so raising it above the warning limit lights no further icons.
            const engine::Color colour = slot->Condition() <= _criticalCondition ? _criticalColor : _warningColor;
            icon->SetColor(colour);
            // The rim that thickens the glyph takes its colour.
            if (auto* rim = icon->gameObject()->GetComponent<engine::UiOutline>()) rim->SetEffectColor(colour);
        }
        // Colours are touched only while lit; a dark icon keeps its last colour, which is set
        // afresh before it is enabled again.
        icon->SetEnabled(worn);
        if (engine::Image* backing = _backings[i].Get()) backing->SetEnabled(worn);
    }
}

// Looks the handler up through the player while the reference is empty and keeps it for later
// calls. If any link of that chain is missing, the empty list puts out every icon rather than
// leaving old warnings up.
void ClothesConditionHud::UpdateFromHandler() {
    if (!_clothesHandler.Get())
        if (PlayerManager* player = PlayerManager::Instance())
            if (InventoryManager* inventory = player->Inventory()) _clothesHandler = inventory->ClothesHandler();
    if (ClothesHandler* handler = _clothesHandler.Get())
        UpdateHud(handler->CurrentClothes());
    else
        UpdateHud({});
}

void ClothesConditionHud::OnLoadSave(SaveData&) { UpdateFromHandler(); }

void ClothesConditionHud::OnEnable() {
    Bind(true);
    // Changes made while this was disabled raised no handler here, so the icons are read anew
    // instead of waiting for the next event.
    UpdateFromHandler();
}

void ClothesConditionHud::OnDisable() { Bind(false); }

void ClothesConditionHud::Bind(bool on) {
    BindEvent(on, ClothesHandler::OnEquippedClothesStateChanged, this,
              ENGINE_METHOD(ClothesConditionHud::OnClothesChanged));
    BindEvent(on, SaveSystem::OnLoadSave, this, ENGINE_METHOD(ClothesConditionHud::OnLoadSave));
}

// ----- DescriptionPanelUI -------------------------------------------------------------------------

void DescriptionPanelUI::SetParts(engine::CanvasGroup* group, engine::Text* text) {
    _canvasGroup = group;
    _descriptionText = text;
}

const std::string& DescriptionPanelUI::Text() const {
    static const std::string empty;
    engine::Text* text = _descriptionText.Get();
    return text ? text->text() : empty;
}

// Each call moves the panel, replaces the text and restarts the time it stays up. The start time
// must be noted anew on every call, because HideDescriptionPanel uses it to tell an outdated timer
// from the current one.
void DescriptionPanelUI::ShowDescriptionPanel(engine::Vector3 position, const std::string& text) {
    transform()->SetPosition(position);
    if (engine::Text* label = _descriptionText.Get()) label->SetText(text);
    _startTime = engine::Time::time();
    if (engine::CanvasGroup* group = _canvasGroup.Get()) FadeGroup(group, 1.0f, FadeTime);
    VibrateSystem::TryToTaptic(TapticTypes::Click);
    Invoke("HideDescriptionPanel", ShowTime, [this] { HideDescriptionPanel(); });
}

// A later show keeps the panel: only the hide that comes 4 s after the latest one fades it.
void DescriptionPanelUI::HideDescriptionPanel() {
    // The limit is 3.8 s. If a show at 10 s is followed by one at 12 s, a timer firing at 14 s
    // finds only 2 s elapsed and leaves the panel; one at 16 s finds 4 s and fades it. The 0.2 s
    // of slack accepts a timer that fires slightly early.
    if (engine::Time::time() - _startTime < ShowTime - 0.2f) return;
    if (engine::CanvasGroup* group = _canvasGroup.Get()) FadeGroup(group, 0.0f, FadeTime);
}

void DescriptionPanelUI::HideImmediately() {
    // The lowest float makes the elapsed time huge, so the age test passes however recent the last
    // show was. The panel still goes through the normal fade of FadeTime.
    _startTime = std::numeric_limits<float>::lowest();
    HideDescriptionPanel();
}

void DescriptionPanelUI::OnEnable() { Bind(true); }
void DescriptionPanelUI::OnDisable() { Bind(false); }

void DescriptionPanelUI::Bind(bool on) {
    BindEvent(on, NeedsView::OnDescriptionClick, this, ENGINE_METHOD(DescriptionPanelUI::ShowDescriptionPanel));
    BindEvent(on, HealthView::OnDescriptionClick, this, ENGINE_METHOD(DescriptionPanelUI::ShowDescriptionPanel));
    BindEvent(on, TimeUI::OnDescriptionClick, this, ENGINE_METHOD(DescriptionPanelUI::ShowDescriptionPanel));
    BindEvent(on, InventoryView::OnDescriptionMoneyPanelClick, this,
              ENGINE_METHOD(DescriptionPanelUI::ShowDescriptionPanel));
    BindEvent(on, InventoryView::OnCloseInventory, this, ENGINE_METHOD(DescriptionPanelUI::HideImmediately));
}
